// The download server's documents the interface reads itself: the release manifest and the curated model list.

export const DOWNLOAD_BASE = import.meta.env.VITE_DOWNLOAD_BASE || 'https://download.quenlorvyre.com';

/** The download page, where the desktop program is published. */
export const DOWNLOAD_PAGE = `${DOWNLOAD_BASE}/`;

/** A document's JSON, or null for a failure status, a network failure or a body that is not JSON. */
async function documentOrNull(path: string): Promise<unknown> {
  try {
    const response = await fetch(`${DOWNLOAD_BASE}${path}`, { cache: 'no-store' });
    if (!response.ok) return null;
    return (await response.json()) as unknown;
  } catch {
    return null;
  }
}

/** `/latest.json`: the published `api` and `app` versions among other fields. */
export const getLatestRelease = (): Promise<unknown> => documentOrNull('/latest.json');

/** `/openrouter-models.json`: the curated free models. */
export const getCuratedModels = (): Promise<unknown> => documentOrNull('/openrouter-models.json');
