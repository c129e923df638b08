// Shared page blocks for the screens.
export { PageShell } from './PageShell';
export { SubTabs, type SubTab } from './SubTabs';
export { Icon } from './Icon';
export { Row } from './Row';
export { card, inputStyle, selectStyle, btn, mono } from './formStyles';
export { useOnline } from './useOnline';
