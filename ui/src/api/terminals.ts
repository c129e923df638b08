import { segment, sendForJson, sendOnly } from './http';
import type { TerminalOpening } from './types';

/** Opens an agent terminal in a workspace; callers look at `error` before anything else. */
export const openTerminal = (workspace: string, provider: string): Promise<TerminalOpening> =>
  sendForJson('POST', `/api/terminal/open?workspace=${segment(workspace)}&provider=${segment(provider)}`);

export const closeTerminal = (key: string): Promise<void> => sendOnly('DELETE', `/api/terminal/close/${segment(key)}`);
