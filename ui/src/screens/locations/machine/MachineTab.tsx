import { useEffect, useState } from 'react';
import { getLocationSelf, type LocationSelf } from '../../../api';
import { Badge, Dot, Icon } from '../../../shared';
import { UpdateModal } from '../../../domains/fleet';
import './MachineTab.css';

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
    <div className="machine-tab">
      <div className="machine-tab-actions">
        <button type="button" className="loc-button outline" onClick={() => setUpdating(true)}>
          <Icon name="bolt" s={12} />
          Update API on all locations
        </button>
      </div>
      <div className="loc-card machine-tab-summary">
        <span className="machine-tab-mark">
          <Icon name="cube" s={17} />
        </span>
        <div className="machine-tab-name">
          <div className="loc-card-title">
            {self.name} <span className="loc-muted">· local</span>
          </div>
          <div className="loc-muted">
            {detected} of {self.clis.length} CLIs detected · <span className="loc-mono">{self.identity}</span>
          </div>
        </div>
        <span className="machine-tab-online">
          <Dot tone="ok" />
          Online
        </span>
      </div>
      <div className="loc-card loc-card-flush">
        {self.clis.map((cli) => (
          <div key={cli.id} className="loc-row">
            <span className={cli.detected ? 'machine-tab-cli-mark is-detected' : 'machine-tab-cli-mark'}>
              <Icon name={cli.detected ? 'check' : 'x'} s={12} />
            </span>
            <span className="machine-tab-cli-name">{cli.name}</span>
            {cli.detected ? <Badge tone="ok">detected</Badge> : <Badge tone="neutral">not found</Badge>}
          </div>
        ))}
      </div>
      {updating && <UpdateModal onClose={() => setUpdating(false)} />}
    </div>
  );
}
