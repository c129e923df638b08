export { useHandoffDialogStore } from './handoffDialogStore';
export { parseHandoffFacts } from './handoffFacts';
export { handoffFiles, type HandoffFile } from './handoffFiles';
export {
  PHASE_TABS,
  collapsedKeys,
  groupPipeline,
  phaseCounts,
  pipelineRows,
  selectionFor,
  waitingOn,
  type PipelineRow,
  type ProjectGroup,
} from './pipeline';
export { findSelectedSession, isLive, sessionTitle } from './session';
export { SESSION_ACTIONS, isActionEnabled, type SessionAction } from './sessionActionRules';
export { useSessionActionRunner } from './useSessionActionRunner';
export { SessionActionPrompt } from './useSessionActionRunner';
export {
  selectedSessionActions,
  sessionAndHandoffEntries,
  type PolledLists,
  type SelectionContext,
} from './sessionPaletteActions';
