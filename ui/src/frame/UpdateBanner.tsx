import { useEffect, useState } from 'react';
import { getLatestRelease } from '../api';
import { checkServiceHealth, getAppVersion, isDesktopShell } from '../native';
import { releaseNews, UpdateModal } from '../domains/fleet';
import { Icon } from '../shared';
import './UpdateBanner.css';

const UNKNOWN_VERSION = '0.0.0';

/** The running program's and local service's versions; "0.0.0" for what cannot be learnt. */
async function runningVersions(): Promise<{ app: string; api: string }> {
  if (!isDesktopShell) return { app: UNKNOWN_VERSION, api: UNKNOWN_VERSION };
  const app = await getAppVersion();
  try {
    const health = (await checkServiceHealth()) as { version?: unknown } | null;
    return { app, api: typeof health?.version === 'string' && health.version ? health.version : app };
  } catch {
    return { app, api: UNKNOWN_VERSION };
  }
}

async function readNews(): Promise<string | null> {
  const latest = await getLatestRelease();
  if (latest === null) return null;
  const { app, api } = await runningVersions();
  return releaseNews(latest, app, api);
}

// Asked once per page load, however often the frame is drawn.
let news: Promise<string | null> | null = null;

/** A line above the top bar when a newer program or service is published, with the way to the fleet update. */
export function UpdateBanner() {
  const [text, setText] = useState<string | null>(null);
  const [updating, setUpdating] = useState(false);

  useEffect(() => {
    let current = true;
    news ??= readNews().catch(() => null);
    void news.then((found) => current && setText(found));
    return () => {
      current = false;
    };
  }, []);

  if (!text) return null;
  return (
    <div role="status" className="update-banner">
      <Icon name="bolt" s={13} />
      <span>{text}</span>
      <button type="button" className="update-banner-button" onClick={() => setUpdating(true)}>
        Update
      </button>
      {updating && <UpdateModal onClose={() => setUpdating(false)} />}
    </div>
  );
}
