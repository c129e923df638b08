import { getJson, segment, sendForJson } from './http';
import type { Provider } from './types';

/** Every provider, in escalation order. */
export const getProviders = (): Promise<Provider[]> => getJson('/api/providers/');

/** Fresh detection of one provider; the caller merges the fields over the provider with that id. */
export const detectProvider = (providerId: string): Promise<Partial<Provider>> =>
  getJson(`/api/providers/detect/${segment(providerId)}`);

export type ProviderChange = { enabled: boolean } | { default_model: string };

export const saveProvider = (providerId: string, change: ProviderChange): Promise<unknown> =>
  sendForJson('PUT', '/api/providers/save', { provider_id: providerId, ...change });

/** The CLI providers' escalation order: each provider id mapped to its position from 1. */
export const saveProviderPriorities = (priorities: Record<string, number>): Promise<unknown> =>
  sendForJson('PUT', '/api/providers/priorities', { priorities });
