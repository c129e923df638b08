import type { CSSProperties, ReactNode } from 'react';
import type { Provider } from '../../../api';
import { Badge, Icon } from '../../../shared';
import { modelChoices, shownModel, tileColour } from './providerList';
import './providers.css';

/** A CLI provider's position in the escalation order, and whether it can move up or down. */
interface Place {
  number: number;
  first: boolean;
  last: boolean;
}

interface ProviderCardProps {
  provider: Provider;
  /** Position in the escalation order (CLI providers only). */
  position?: Place;
  detecting: boolean;
  keyConfigured: boolean;
  onMove: (step: -1 | 1) => void;
  onToggle: () => void;
  onDetect: () => void;
  onModel: (model: string) => void;
  onOpenRouterTab: () => void;
}

/** One provider: its place in the order, its switch, how it signs in, and its default model. */
export function ProviderCard(props: ProviderCardProps) {
  const { provider, position } = props;
  return (
    <div
      className={provider.enabled ? 'loc-card provider-card' : 'loc-card provider-card is-off'}
      data-testid={`provider-${provider.id}`}
    >
      <div className="provider-card-head">
        {position && <EscalationPlace name={provider.name} place={position} onMove={props.onMove} />}
        <span
          aria-hidden="true"
          className="provider-card-tile"
          style={{ '--provider-tile': tileColour(provider.id) } as CSSProperties}
        >
          {provider.name.charAt(0)}
        </span>
        <div className="provider-card-name">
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
      <AccessLine {...props} />
      {provider.detected && provider.version && (
        <div className="loc-mono loc-muted provider-card-version">{provider.version}</div>
      )}
      <ModelLine {...props} />
    </div>
  );
}

/** The arrows that move a CLI provider up or down the order, and its number in it. */
function EscalationPlace({ name, place, onMove }: { name: string; place: Place; onMove: (step: -1 | 1) => void }) {
  const arrow = (step: -1 | 1, disabled: boolean) => (
    <button
      type="button"
      className="loc-link provider-card-arrow"
      aria-label={step < 0 ? `Move ${name} up` : `Move ${name} down`}
      disabled={disabled}
      onClick={() => onMove(step)}
    >
      <Icon name={step < 0 ? 'chevL' : 'chevR'} s={12} className="provider-card-arrow-icon" />
    </button>
  );
  return (
    <div className="provider-card-place">
      <div className="provider-card-arrows">
        {arrow(-1, place.first)}
        {arrow(1, place.last)}
      </div>
      <span className="loc-mono provider-card-number">{place.number}</span>
    </div>
  );
}

/** How the provider is reached: its CLI's sign-in, an API key, or a local endpoint. */
function AccessLine({ provider, detecting, keyConfigured, onDetect, onOpenRouterTab }: ProviderCardProps) {
  if (provider.auth === 'cli') {
    return (
      <Line title="CLI auth" hint={`via ${provider.cli} CLI`}>
        {provider.detected ? <Badge tone="ok">detected</Badge> : <Badge tone="bad">not found</Badge>}
        <DetectButton detecting={detecting} onDetect={onDetect} />
      </Line>
    );
  }
  if (provider.auth === 'api-key') {
    return (
      <Line title="API key" hint="Required for API access">
        {keyConfigured ? <Badge tone="ok">configured</Badge> : <Badge tone="warn">no key</Badge>}
        <button type="button" className="loc-button" onClick={onOpenRouterTab}>
          {keyConfigured ? 'Edit key' : 'Set key'}
        </button>
      </Line>
    );
  }
  return (
    <Line title="Local endpoint" hint="No auth needed">
      {provider.detected ? (
        <span className="loc-mono loc-muted">{provider.path}</span>
      ) : (
        <DetectButton detecting={detecting} onDetect={onDetect} />
      )}
    </Line>
  );
}

/** The model the provider is given: OpenRouter's is a chain set in its own tab, the others' a choice here. */
function ModelLine({ provider, onModel, onOpenRouterTab }: ProviderCardProps) {
  if (provider.id === 'openrouter') {
    return (
      <Line title="Model chain" hint="Configured in OpenRouter tab">
        <button type="button" className="loc-button" onClick={onOpenRouterTab}>
          Configure chain
        </button>
      </Line>
    );
  }
  return (
    <Line title="Default model" hint="Used for tier1+ tasks routed to this provider">
      <select
        className="loc-input"
        aria-label={`Default model of ${provider.name}`}
        value={shownModel(provider, provider.default_model)}
        onChange={(event) => onModel(event.target.value)}
      >
        {modelChoices(provider).map((model) => (
          <option key={model} value={model}>
            {model}
          </option>
        ))}
      </select>
    </Line>
  );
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
    <div className="provider-card-line">
      <div className="provider-card-line-text">
        <div className="provider-card-line-title">{title}</div>
        <div className="loc-muted loc-fine">{hint}</div>
      </div>
      {children}
    </div>
  );
}
