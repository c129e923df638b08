import { getJson, segment } from './http';
import type { ChangeSummary, LocationSelf, Project } from './types';

export const getChanges = (project: string, service: string): Promise<ChangeSummary> =>
  getJson(`/api/changes/${segment(project)}/${segment(service)}`);

/** The code graph of a service as the service answers it; the graph view reads it leniently. */
export const getCodeGraph = (project: string, service: string): Promise<unknown> =>
  getJson(`/api/graph/${segment(project)}/${segment(service)}/json`);

export const getProjects = (): Promise<Project[]> => getJson('/api/projects/');

export const getLocationSelf = (): Promise<LocationSelf> => getJson('/api/locations/self');
