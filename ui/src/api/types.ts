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

export interface WorkspaceProject {
  name: string;
  /** Handoffs waiting for this project. */
  pending: number;
  /** The project has its own configuration file. */
  has_quenlor_md: boolean;
}

export interface Workspace {
  name: string;
  /** Absolute path of the workspace root. */
  root: string;
  /** Folder name of the configuration repository; empty or absent while the workspace is not initialized. */
  quenlor_repo?: string;
  services: WorkspaceProject[];
  /** File name in the configuration repository → whether it exists. */
  repo_files: Record<string, boolean>;
  /** File names in the repository's envs/ folder. */
  env_files?: string[];
}

export interface WorkspaceFile {
  /** Absent when the file could not be read. */
  content?: string;
}

export interface RunMethod {
  type: string;
  label: string;
  command: string;
  /** The file the method was found in. */
  file: string;
}

export interface FolderScan {
  name: string;
  git: { is_git: boolean; remote_url: string; branch: string };
  project_type: { type: string; languages: string[] };
  already_initialized: boolean;
  services: { name: string; has_handoffs: boolean }[];
  env_files: string[];
  run_methods: RunMethod[];
}

/** A scan answer: a folder's description, or why it could not be scanned. */
export type ScanAnswer = FolderScan | { error: string };

export interface Generation {
  success: boolean;
  /** The drafted Markdown; not used for environment files. */
  content?: string;
  /** The agent tool that did the work. */
  cli?: string;
  error?: string;
}

export interface InitAnswer {
  success: boolean;
  error?: string;
}

export type DeployTarget = 'none' | 'run_in_place' | 'push' | 'custom';

export interface DeployChoice {
  target: DeployTarget;
  run_command: string;
  custom_instructions: string;
}
