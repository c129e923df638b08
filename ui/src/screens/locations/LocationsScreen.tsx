import { useState } from 'react';
import { PageShell, SubTabs, type SubTab } from '../../shared';
import { MachineTab } from './machine/MachineTab';
import { OpenRouterTab } from './openRouter/OpenRouterTab';
import { ProvidersTab } from './providers/ProvidersTab';
import { ServersTab } from './servers/ServersTab';
import './locations.css';

type TabKey = 'machine' | 'servers' | 'providers' | 'openrouter';

const TABS: readonly SubTab<TabKey>[] = [
  { key: 'machine', label: 'This Machine' },
  { key: 'servers', label: 'Servers' },
  { key: 'providers', label: 'Providers' },
  { key: 'openrouter', label: 'OpenRouter' },
];

/** Where the API service runs and what each place offers; only the shown tab exists, reloading when shown. */
export function LocationsScreen() {
  const [tab, setTab] = useState<TabKey>('machine');
  return (
    <PageShell
      title="Locations"
      description="Local + remote servers, and the AI CLIs detected on each. Providers are per-location."
      maxWidth={1100}
    >
      <SubTabs tabs={TABS} active={tab} onChange={setTab} />
      {tab === 'machine' && <MachineTab />}
      {tab === 'servers' && <ServersTab />}
      {tab === 'providers' && <ProvidersTab onOpenRouterTab={() => setTab('openrouter')} />}
      {tab === 'openrouter' && <OpenRouterTab />}
    </PageShell>
  );
}
