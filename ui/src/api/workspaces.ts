import { getJson, segment } from './http';
import type { ChangeSummary, LocationSelf, Project } from './types';

export const getChanges = (project: string, service: string): Promise<ChangeSummary> =>
  getJson(`/api/changes/${segment(project)}/${segment(service)}`);

export const getProjects = (): Promise<Project[]> => getJson('/api/projects/');

export const getLocationSelf = (): Promise<LocationSelf> => getJson('/api/locations/self');
