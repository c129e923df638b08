// The one module through which screens reach the API service.
export { getBase } from './base';
export { apiErrorMessage, getJson } from './http';
export { checkServerHealth } from './health';
export { SSH_NEEDS_DESKTOP, holdForward, modeRoute, serverBase, sshRoute, tunnelState } from './tunnels';
export { getSessions, getSessionPane, killSession, removeSession } from './sessions';
export { getQueue, getHandoff, getHandoffContent } from './handoffs';
export {
  getChanges,
  getCodeGraph,
  getProjects,
  getLocationSelf,
  getWorkspaces,
  unregisterWorkspace,
  readWorkspaceFile,
  saveWorkspaceFile,
  scanFolder,
  generateForWorkspace,
  initWorkspace,
  saveWorkspaceGoal,
  saveWorkspaceDeploy,
  saveWorkspaceEnv,
  type GenerationKind,
} from './workspaces';
export { wizardErrorMessage } from './wizardErrors';
export { getProviders, detectProvider, saveProvider, saveProviderPriorities, type ProviderChange } from './providers';
export {
  openTerminal,
  closeTerminal,
  startWebTerminal,
  stopWebTerminal,
  uploadFile,
  typeIntoTerminal,
} from './terminals';
export { openPaneStream, usePaneStream, type PaneStreamState, type PaneStreamHandle } from './paneStream';
export {
  useSessions,
  useQueue,
  useChanges,
  useLastPolled,
  useModeTunnelTrouble,
  preloadPolledLists,
  useInbox,
  useOrchestrator,
  useOnline,
  useCuratedModels,
  ENGINE_REFRESH_MS,
  ONLINE_PROBE_INTERVAL_MS,
} from './polling';
export {
  COMMAND_BAR_PROVIDERS_KEY,
  COMMAND_BAR_WORKSPACES_KEY,
  INBOX_KEY,
  ORCHESTRATOR_KEY,
  QUEUE_KEY,
  SESSIONS_KEY,
} from './keys';
export { useKeptForPage } from './keptForPage';
export type * from './types';
export { LOCAL_SERVICE_URL, localServiceIsSetUp } from './localService';
export { internetReachable } from './connectivity';
export {
  getOrchestrator,
  setOrchestratorEnabled,
  runOrchestratorCycle,
  type EngineState,
  type EngineRun,
  type EngineCounters,
} from './orchestrator';
export {
  getInbox,
  markInboxRead,
  markInboxAllRead,
  deleteInboxItem,
  getNotificationConfig,
  saveNotificationConfig,
  type InboxAnswer,
  type InboxItem,
  type InboxItemId,
  type NotificationConfig,
} from './inbox';
export { OPENROUTER_BASE } from './openRouterBase';
export { getOpenRouterModels, testOpenRouterModel } from './openRouterModels';
export { DOWNLOAD_BASE, DOWNLOAD_PAGE, getLatestRelease, getCuratedModels } from './downloadServer';
export { useFetched, type Fetched } from './useFetched';
export { keptFor, keptLast } from './kept';
