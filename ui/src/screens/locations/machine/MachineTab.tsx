import { useEffect, useState } from 'react';
import { getLocationSelf, type LocationSelf } from '../../../api';
import { Badge, Dot, Icon } from '../../../shared';
import { UpdateModal } from '../../../domains/fleet';

type Report = { state: 'loading' } | { state: 'failed' } | { state: 'loaded'; self: LocationSelf };

/** This machine's service: its name, identity and the agent CLIs it found, and the fleet update's entry. */
export function MachineTab() {
  const [report, setReport] = useState<Report>({ state: 'loading' });
  const [updating, setUpdating] = useState(false);

  useEffect(() => {
    let current = true;
    getLocationSelf().then(
      (self) => current && setReport({ state: 'loaded', self }),
      () => current && setReport({ state: 'failed' }),
    );
    return () => {
      current = false;
    };
  }, []);

  if (report.state === 'loading') return <div className="loc-muted">Detecting CLIs…</div>;
  if (report.state === 'failed') return <div className="loc-muted">Could not reach the local API.</div>;
  const { self } = report;
  const detected = self.clis.filter((cli) => cli.detected).length;

  return (
    <div style={{ display: 'flex', flexDirection: 'column', gap: 12 }}>
      <div style={{ display: 'flex', justifyContent: 'flex-end' }}>
        <button type="button" className="loc-button outline" onClick={() => setUpdating(true)}>
          <Icon name="bolt" s={12} />
          Update API on all locations
        </button>
      </div>
      <div className="loc-card" style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
        <span style={{ width: 34, height: 34, borderRadius: 9, display: 'grid', placeItems: 'center', background: 'var(--accent-soft)', color: 'var(--accent)' }}>
          <Icon name="cube" s={17} />
        </span>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div className="loc-card-title">
            {self.name} <span className="loc-muted">· local</span>
          </div>
          <div className="loc-muted">
            {detected} of {self.clis.length} CLIs detected · <span className="loc-mono">{self.identity}</span>
          </div>
        </div>
        <span style={{ display: 'flex', alignItems: 'center', gap: 6, color: 'var(--ok)', fontSize: 11 }}>
          <Dot tone="ok" />
          Online
        </span>
      </div>
      <div className="loc-card" style={{ padding: 0 }}>
        {self.clis.map((cli) => (
          <div key={cli.id} className="loc-row">
            <span
              style={{
                width: 22,
                height: 22,
                borderRadius: 6,
                display: 'grid',
                placeItems: 'center',
                background: cli.detected ? 'var(--ok-soft)' : 'var(--elev-2)',
                color: cli.detected ? 'var(--ok)' : 'var(--text-4)',
              }}
            >
              <Icon name={cli.detected ? 'check' : 'x'} s={12} />
            </span>
            <span style={{ flex: 1, color: 'var(--text-hi)', fontSize: 12 }}>{cli.name}</span>
            {cli.detected ? <Badge tone="ok">detected</Badge> : <Badge tone="neutral">not found</Badge>}
          </div>
        ))}
      </div>
      {updating && <UpdateModal onClose={() => setUpdating(false)} />}
    </div>
  );
}
