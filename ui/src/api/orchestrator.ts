import { getJson, sendOnly } from './http';

// The dispatch engine of the API service: its state, switching it on or off, and one scan on demand.

export interface EngineRun {
  session_id: string;
  project: string;
  service: string;
  model: string;
  /** Minutes the session has been running. */
  elapsed_min: number;
}

export interface EngineCounters {
  total_spawned?: number;
  total_completed?: number;
  total_failed?: number;
  total_timed_out?: number;
}

/** The engine as the service reports it; every field may be missing. */
export interface EngineState {
  enabled?: boolean;
  active?: EngineRun[];
  stats?: EngineCounters;
}

export const getOrchestrator = (): Promise<EngineState> => getJson('/api/orchestrator');

/** Switches the engine on or off; the answer is not read, the caller reloads the state. */
export const setOrchestratorEnabled = (enabled: boolean): Promise<void> =>
  sendOnly('POST', `/api/orchestrator/${enabled ? 'enable' : 'disable'}`);

/** Runs one scan cycle now; the answer is not read, the caller reloads the state. */
export const runOrchestratorCycle = (): Promise<void> => sendOnly('POST', '/api/orchestrator/cycle');
