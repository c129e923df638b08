import type { ReactNode } from 'react';
import type { Provider } from '../../../api';
import { Badge, Icon } from '../../../shared';
import { modelChoices, shownModel, tileColour } from './providerList';

interface ProviderCardProps {
  provider: Provider;
  /** Position in the escalation order (CLI providers only) and whether it can move up or down. */
  position?: { number: number; first: boolean; last: boolean };
  detecting: boolean;
  keyConfigured: boolean;
  onMove: (step: -1 | 1) => void;
  onToggle: () => void;
  onDetect: () => void;
  onModel: (model: string) => void;
  onOpenRouterTab: () => void;
}

function DetectButton({ detecting, onDetect }: { detecting: boolean; onDetect: () => void }) {
  return (
    <button type="button" className="loc-button" disabled={detecting} onClick={onDetect}>
      <Icon name="search" s={12} />
      {detecting ? '...' : 'Detect'}
    </button>
  );
}

function Line({ title, hint, children }: { title: string; hint: string; children?: ReactNode }) {
  return (
    <div style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '8px 0', borderTop: '1px solid var(--border)' }}>
      <div style={{ flex: 1, minWidth: 0 }}>
        <div style={{ fontSize: 11.5, color: 'var(--text)' }}>{title}</div>
        <div className="loc-muted" style={{ fontSize: 10.5 }}>
          {hint}
        </div>
      </div>
      {children}
    </div>
  );
}

export function ProviderCard(props: ProviderCardProps) {
  const { provider, position, detecting, keyConfigured } = props;
  const arrow = (step: -1 | 1, disabled: boolean) => (
    <button
      type="button"
      className="loc-link"
      aria-label={step < 0 ? `Move ${provider.name} up` : `Move ${provider.name} down`}
      disabled={disabled}
      style={{ opacity: disabled ? 0.3 : 1, color: 'var(--text-3)' }}
      onClick={() => props.onMove(step)}
    >
      <Icon name={step < 0 ? 'chevL' : 'chevR'} s={12} style={{ transform: 'rotate(90deg)' }} />
    </button>
  );

  return (
    <div className="loc-card" data-testid={`provider-${provider.id}`} style={{ opacity: provider.enabled ? 1 : 0.6, padding: '12px 14px 4px' }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 8, paddingBottom: 8 }}>
        {position && (
          <div style={{ display: 'flex', alignItems: 'center', gap: 4 }}>
            <div style={{ display: 'flex', flexDirection: 'column' }}>
              {arrow(-1, position.first)}
              {arrow(1, position.last)}
            </div>
            <span className="loc-mono" style={{ color: 'var(--accent)', fontSize: 12, fontWeight: 600 }}>
              {position.number}
            </span>
          </div>
        )}
        <span
          aria-hidden="true"
          style={{
            width: 26,
            height: 26,
            borderRadius: 7,
            display: 'grid',
            placeItems: 'center',
            background: tileColour(provider.id),
            color: '#fff',
            fontWeight: 700,
            fontSize: 12,
          }}
        >
          {provider.name.charAt(0)}
        </span>
        <div style={{ flex: 1, minWidth: 0 }}>
          <div className="loc-card-title">{provider.name}</div>
          <div className="loc-muted">{provider.vendor}</div>
        </div>
        <button
          type="button"
          role="switch"
          aria-checked={provider.enabled}
          aria-label={`Use ${provider.name}`}
          className={provider.enabled ? 'ql-toggle on' : 'ql-toggle'}
          onClick={props.onToggle}
        />
      </div>
      {provider.auth === 'cli' ? (
        <Line title="CLI auth" hint={`via ${provider.cli} CLI`}>
          {provider.detected ? <Badge tone="ok">detected</Badge> : <Badge tone="bad">not found</Badge>}
          <DetectButton detecting={detecting} onDetect={props.onDetect} />
        </Line>
      ) : provider.auth === 'api-key' ? (
        <Line title="API key" hint="Required for API access">
          {keyConfigured ? <Badge tone="ok">configured</Badge> : <Badge tone="warn">no key</Badge>}
          <button type="button" className="loc-button" onClick={props.onOpenRouterTab}>
            {keyConfigured ? 'Edit key' : 'Set key'}
          </button>
        </Line>
      ) : (
        <Line title="Local endpoint" hint="No auth needed">
          {provider.detected ? (
            <span className="loc-mono loc-muted">{provider.path}</span>
          ) : (
            <DetectButton detecting={detecting} onDetect={props.onDetect} />
          )}
        </Line>
      )}
      {provider.detected && provider.version && (
        <div className="loc-mono loc-muted" style={{ padding: '6px 0', borderTop: '1px solid var(--border)' }}>
          {provider.version}
        </div>
      )}
      {provider.id === 'openrouter' ? (
        <Line title="Model chain" hint="Configured in OpenRouter tab">
          <button type="button" className="loc-button" onClick={props.onOpenRouterTab}>
            Configure chain
          </button>
        </Line>
      ) : (
        <Line title="Default model" hint="Used for tier1+ tasks routed to this provider">
          <select
            className="loc-input"
            aria-label={`Default model of ${provider.name}`}
            value={shownModel(provider, provider.default_model)}
            onChange={(event) => props.onModel(event.target.value)}
          >
            {modelChoices(provider).map((model) => (
              <option key={model} value={model}>
                {model}
              </option>
            ))}
          </select>
        </Line>
      )}
    </div>
  );
}
