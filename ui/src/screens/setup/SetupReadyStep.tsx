import { useEffect, useState } from 'react';
import { useNavigate } from 'react-router';
import { generateIdentity, isDesktopShell } from '../../native';
import { Icon, Spinner } from '../../shared';
import { useAuthStore } from '../../state';
import { useShowingGuard } from './setupLifetime';
import './SetupWizard.css';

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
    <div className="setup-ready">
      <div aria-hidden className="setup-ready-mark">
        <Icon name="check" s={32} sw={2.4} />
      </div>
      <h1 className="setup-ready-title">You're all set!</h1>
      <p className="setup-body">Quenlor Vyre is configured and ready to orchestrate.</p>

      <dl className="setup-summary">
        <SummaryRow label="Identity" value={slug} mono />
        <SummaryRow label="Skills" value="Installed for detected providers" />
      </dl>

      {settingUp ? (
        <div className="setup-ready-working">
          <Spinner size={20} />
          Setting up your account...
        </div>
      ) : (
        <button type="button" className="ql-button-primary setup-open" onClick={open}>
          Open Quenlor Vyre
          <Icon name="chevR" s={16} />
        </button>
      )}
    </div>
  );
}

function SummaryRow({ label, value, mono }: { label: string; value: string; mono?: boolean }) {
  return (
    <div className="setup-summary-row">
      <dt className="setup-summary-label">{label}</dt>
      <dd className={mono ? 'ql-mono setup-summary-value' : 'setup-summary-value'}>{value}</dd>
    </div>
  );
}
