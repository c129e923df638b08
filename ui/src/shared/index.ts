// What more than one screen uses, or a screen and the frame both: page blocks, looks, and the few rules they
// must agree on. Screens and the frame import these from here.
import './controls.css';
export { PageShell } from './PageShell';
export { SubTabs, type SubTab } from './SubTabs';
export { Icon } from './Icon';
export { Row } from './Row';
export { Toggle } from './Toggle';
export { BrandTile } from './BrandTile';
export { Spinner } from './Spinner';
export { NoticeBox } from './NoticeBox';
export { ConnectivityLabel } from './ConnectivityLabel';
export { signedInHome } from './signedInHome';
export type { Tone } from './tone';
export { Markdown, HANDOFF_MARKS, loadMarkdownRenderer, type MarkdownMarks } from './Markdown';
export { Badge, Dot } from './Badge';
export { Overlay } from './Overlay';
export { API_PORT, LOCAL_DEFAULT_URL } from './servicePort';
export { TERMINAL_FRAME_REFERRER, TERMINAL_FRAME_SANDBOX } from './terminalFrame';
export { useLayer } from './layers';
export { MenuLayer } from './MenuLayer';
export { moveFocusWithArrows, rovingTabIndex, type Orientation } from './arrowKeys';
