import { useState } from 'react';
import { detectProvider, saveProvider, saveProviderPriorities, type Provider } from '../../../api';
import { Icon } from '../../../shared';
import { useOpenRouterStore } from '../../../state';
import { ProviderCard } from './ProviderCard';
import { isCliProvider, movedProvider } from './providerList';
import { useProviders } from './useProviders';
import './providers.css';

const ignore = () => {};

/** The agent providers of the current location: on/off, default model and escalation order, saved at once. */
export function ProvidersTab({ onOpenRouterTab }: { onOpenRouterTab: () => void }) {
  const { providers, setProviders, location } = useProviders();
  const keyConfigured = useOpenRouterStore((store) => store.apiKey !== '');
  const [detecting, setDetecting] = useState<string | null>(null);

  const change = (id: string, fields: Partial<Provider>) =>
    setProviders((shown) => shown.map((provider) => (provider.id === id ? { ...provider, ...fields } : provider)));

  const cli = providers.filter(isCliProvider);
  const others = providers.filter((provider) => !isCliProvider(provider));

  const card = (provider: Provider, position?: { number: number; first: boolean; last: boolean }) => (
    <ProviderCard
      key={provider.id}
      provider={provider}
      position={position}
      detecting={detecting === provider.id}
      keyConfigured={keyConfigured}
      onOpenRouterTab={onOpenRouterTab}
      onMove={(step) => {
        const moved = movedProvider(providers, provider.id, step);
        if (!moved) return;
        setProviders(moved.providers);
        saveProviderPriorities(moved.priorities).catch(ignore);
      }}
      onToggle={() => {
        change(provider.id, { enabled: !provider.enabled });
        saveProvider(provider.id, { enabled: !provider.enabled }).catch(ignore);
      }}
      onModel={(model) => {
        change(provider.id, { default_model: model });
        saveProvider(provider.id, { default_model: model }).catch(ignore);
      }}
      onDetect={() => {
        setDetecting(provider.id);
        detectProvider(provider.id)
          .then((fields) => change(provider.id, fields), ignore)
          .finally(() => setDetecting(null));
      }}
    />
  );

  return (
    <div>
      <div className="providers-tab-header">
        <span className="loc-muted providers-tab-heading">Escalation priority</span>
        {location && (
          <span className="loc-chip providers-tab-location">
            <Icon name={location.host ? 'ext' : 'cube'} s={11} />
            {location.host ?? 'this machine'}
          </span>
        )}
      </div>
      <div className="providers-tab-grid">
        {cli.map((provider, index) =>
          card(provider, { number: index + 1, first: index === 0, last: index === cli.length - 1 }),
        )}
      </div>
      {others.length > 0 && (
        <>
          <div className="loc-muted providers-tab-heading providers-tab-other">Other</div>
          <div className="providers-tab-others">{others.map((provider) => card(provider))}</div>
        </>
      )}
    </div>
  );
}
