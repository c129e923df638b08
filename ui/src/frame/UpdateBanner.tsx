import { useEffect, useState } from 'react';
import { getLatestRelease } from '../api';
import { checkServiceHealth, getAppVersion, isDesktopShell } from '../native';
import { releaseNews, UpdateModal } from '../domains/fleet';
import { Icon } from '../shared';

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
    <div
      role="status"
      style={{
        display: 'flex',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 8,
        padding: '5px 12px',
        background: 'var(--accent-soft)',
        color: 'var(--accent)',
        fontSize: 12,
        fontWeight: 500,
        borderBottom: '1px solid var(--border)',
      }}
    >
      <Icon name="bolt" s={13} />
      <span>{text}</span>
      <button
        type="button"
        onClick={() => setUpdating(true)}
        style={{ padding: '2px 10px', border: 'none', borderRadius: 6, background: 'var(--accent)', color: '#fff', fontSize: 11, cursor: 'pointer' }}
      >
        Update
      </button>
      {updating && <UpdateModal onClose={() => setUpdating(false)} />}
    </div>
  );
}
