import { useState } from 'react';
import { PageShell, SubTabs, type SubTab } from '../../shared';
import { RoutingTab } from './RoutingTab';
import { StatusTab } from './StatusTab';

type TabKey = 'status' | 'routing';

const TABS: readonly SubTab<TabKey>[] = [
  { key: 'status', label: 'Status' },
  { key: 'routing', label: 'Routing Rules' },
];

/** The dispatch engine: its status, and the per-tier routing of tasks to providers and models. */
export function OrchestratorScreen() {
  const [tab, setTab] = useState<TabKey>('status');
  return (
    <PageShell
      title="Orchestrator"
      description="The dispatch engine — scans for handoffs and runs them per the routing policy."
      maxWidth={1100}
    >
      <SubTabs tabs={TABS} active={tab} onChange={setTab} />
      {/* Only the chosen tab exists, so leaving Status also stops its polling. */}
      {tab === 'status' && <StatusTab />}
      {tab === 'routing' && <RoutingTab />}
    </PageShell>
  );
}
