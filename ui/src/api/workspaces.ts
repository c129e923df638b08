import { apiUrl, getJson, getJsonOnce, requestInit, segment, sendForJson, sendOnly } from './http';
import type {
  ChangeSummary,
  DeployChoice,
  Generation,
  InitAnswer,
  LocationSelf,
  Project,
  ScanAnswer,
  WorkspaceFile,
} from './types';
import { wizardErrorMessage } from './wizardErrors';

export const getChanges = (project: string, service: string): Promise<ChangeSummary> =>
  getJson(`/api/changes/${segment(project)}/${segment(service)}`);

/** The code graph of a service as the service answers it; the graph view reads it leniently. */
export const getCodeGraph = (project: string, service: string): Promise<unknown> =>
  getJsonOnce(`/api/graph/${segment(project)}/${segment(service)}/json`);

export const getProjects = (): Promise<Project[]> => getJson('/api/projects/');

export const getLocationSelf = (): Promise<LocationSelf> => getJson('/api/locations/self');

// The workspace list and its configuration files.

export const getWorkspaces = (): Promise<unknown> => getJson('/api/workspaces');

export const unregisterWorkspace = (root: string): Promise<void> =>
  sendOnly('DELETE', '/api/workspaces', { path: root });

export const readWorkspaceFile = (project: string, filename: string): Promise<WorkspaceFile> =>
  sendForJson('POST', '/api/workspaces/file/read', { project, filename });

/** Resolves once the service has answered, whatever the status. */
export const saveWorkspaceFile = (project: string, filename: string, content: string): Promise<void> =>
  sendOnly('PUT', '/api/workspaces/file/save', { project, filename, content });

// The wizard's requests: an error status fails with the message the wizard shows.

async function wizardPost<T>(url: string, body: object): Promise<T> {
  const response = await fetch(url, requestInit('POST', body));
  const text = await response.text();
  if (!response.ok) throw new Error(wizardErrorMessage(response.status, text));
  return JSON.parse(text) as T;
}

const wizardApiPost = async <T>(path: string, body: object): Promise<T> => wizardPost<T>(await apiUrl(path), body);

/** Scans a folder on the chosen server, whose API service may not be the one behind the API base. */
export const scanFolder = (serverUrl: string, path: string): Promise<ScanAnswer> =>
  wizardPost(`${serverUrl}/api/workspaces/scan`, { path });

export type GenerationKind = 'goal' | 'deploy' | 'envs';

export const generateForWorkspace = (kind: GenerationKind, path: string): Promise<Generation> =>
  wizardApiPost(`/api/workspaces/generate-${kind}`, { path });

export const initWorkspace = (path: string): Promise<InitAnswer> => wizardApiPost('/api/workspaces/init', { path });

export const saveWorkspaceGoal = (path: string, description: string, milestones: string[]): Promise<unknown> =>
  wizardApiPost('/api/workspaces/goal', { path, description, milestones });

export const saveWorkspaceDeploy = (path: string, deploy: DeployChoice): Promise<unknown> =>
  wizardApiPost('/api/workspaces/deploy', { path, ...deploy });

export const saveWorkspaceEnv = (path: string, envVars: Record<string, string>): Promise<unknown> =>
  wizardApiPost('/api/workspaces/config/env', { path, env_vars: envVars });
