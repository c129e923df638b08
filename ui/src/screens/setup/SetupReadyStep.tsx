import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { generateIdentity, isDesktopShell } from '../../native';
import { Icon, primaryButton, Spinner } from '../../shared';
import { useAuthStore } from '../../state';
import { useShowingGuard } from './setupLifetime';
import { bodyText } from './setupLooks';

/** What a page outside the desktop shell records, having no installation of its own. */
export const BROWSER_IDENTITY = { slug: 'dev01', version: '0.1.0' };

/** This installation's identity, or null when it could not be had. */
async function obtainIdentity(): Promise<{ slug: string; version: string } | null> {
  if (!isDesktopShell) return BROWSER_IDENTITY;
  try {
    return await generateIdentity();
  } catch {
    return null;
  }
}

/** Gives the installation its identity, then lets the user into the command centre. */
export function SetupReadyStep() {
  const slug = useAuthStore((state) => state.slug);
  const navigate = useNavigate();
  const [settingUp, setSettingUp] = useState(true);
  const begin = useShowingGuard();

  useEffect(() => {
    const current = begin();
    void obtainIdentity().then((identity) => {
      if (!current()) return;
      if (identity) {
        const auth = useAuthStore.getState();
        auth.setSlug(identity.slug);
        auth.setVersion(identity.version);
      }
      setSettingUp(false);
    });
  }, [begin]);

  const open = () => {
    useAuthStore.getState().setSetupComplete(true);
    void navigate('/command', { replace: true });
  };

  return (
    <div style={{ display: 'flex', flexDirection: 'column', alignItems: 'center', textAlign: 'center' }}>
      <div
        aria-hidden
        style={{
          width: 64,
          height: 64,
          borderRadius: 18,
          display: 'grid',
          placeItems: 'center',
          color: '#fff',
          background: 'linear-gradient(135deg, #46b56a, #2d8a4e)',
        }}
      >
        <Icon name="check" s={32} sw={2.4} />
      </div>
      <h1 style={{ margin: '20px 0 6px', fontSize: 24, fontWeight: 700, color: 'var(--text-hi)' }}>You're all set!</h1>
      <p style={bodyText}>Quenlor Vyre is configured and ready to orchestrate.</p>

      <dl style={{ alignSelf: 'stretch', margin: '24px 0 28px', borderTop: '1px solid var(--border)' }}>
        <SummaryRow label="Identity" value={slug} mono />
        <SummaryRow label="Skills" value="Installed for detected providers" />
      </dl>

      {settingUp ? (
        <div style={{ display: 'flex', alignItems: 'center', gap: 10, fontSize: 13, color: 'var(--text-3)' }}>
          <Spinner size={20} />
          Setting up your account...
        </div>
      ) : (
        <button type="button" style={{ ...primaryButton, padding: '12px 28px', fontSize: 14 }} onClick={open}>
          Open Quenlor Vyre
          <Icon name="chevR" s={16} />
        </button>
      )}
    </div>
  );
}

function SummaryRow({ label, value, mono }: { label: string; value: string; mono?: boolean }) {
  return (
    <div
      style={{
        display: 'flex',
        justifyContent: 'space-between',
        gap: 16,
        padding: '10px 0',
        borderBottom: '1px solid var(--border)',
        fontSize: 12.5,
      }}
    >
      <dt style={{ color: 'var(--text-3)' }}>{label}</dt>
      <dd style={{ margin: 0, color: 'var(--text)', fontFamily: mono ? 'var(--font-mono)' : undefined }}>{value}</dd>
    </div>
  );
}
