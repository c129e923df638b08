// Records of the API service as the interface reads them. Fields the screens never read are left out.

export interface HealthReport {
  status: string;
  version: string;
  /** Installation identity the service runs under; empty or missing before setup. */
  identity?: string;
}

export type SessionStatus = 'spawning' | 'running' | 'completed' | 'failed' | 'timed_out' | 'killed';

export interface Session {
  session_id: string;
  status: SessionStatus;
  project: string;
  service: string;
  model: string;
  handoff_slugs: string[];
  started_at: string;
  completed_at?: string;
  tmux_session: string;
  tmux_window: string | number;
  /** Port of a web terminal already serving the session; 0 or missing means none. */
  ttyd_port?: number;
}

export interface SessionList {
  active: Session[];
  recent: Session[];
}

export interface SessionPane {
  content: string;
}

export type HandoffPhase = 'queued' | 'blocked' | 'running' | 'done' | 'failed';

export interface QueueItem {
  id: string;
  slug: string;
  project: string;
  service: string;
  phase: HandoffPhase;
  tier?: string;
  blocked_by?: string;
  latest_run?: { session_id: string } | null;
}

export interface Queue {
  items: QueueItem[];
}

export interface QueueFilter {
  project?: string;
  service?: string;
  phase?: string;
  /** Free-text search. */
  q?: string;
}

export interface HandoffDetail {
  project: string;
  service: string;
  phase: HandoffPhase;
  tier?: string;
  run_count: number;
  blocked_by?: string;
  content: string;
}

export interface HandoffContent {
  handoffs: { content: string }[];
}

export type FileChangeStatus = 'modified' | 'added' | 'new' | 'deleted' | 'renamed';

export interface FileChange {
  path: string;
  status: FileChangeStatus;
  diff?: string;
}

export interface CommitSummary {
  hash: string;
  message: string;
  time_ago: string;
  files: string[];
}

export interface ChangeSummary {
  changes: FileChange[];
  recent_commits: CommitSummary[];
}

export interface Project {
  name: string;
}

export interface Provider {
  id: string;
  name: string;
  vendor: string;
  cli: string;
  auth: string;
  detected: boolean;
  enabled: boolean;
  default_model: string;
  models?: string[];
  version?: string;
  path?: string;
}

export interface CliStatus {
  id: string;
  name: string;
  detected: boolean;
}

export interface LocationSelf {
  name: string;
  identity: string;
  clis: CliStatus[];
}

export interface TerminalOpening {
  key: string;
  port: number;
  tmux: string;
  provider: string;
  /** Present only when the terminal could not be opened. */
  error?: string;
}
