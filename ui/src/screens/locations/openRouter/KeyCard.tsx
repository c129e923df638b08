import { useState } from 'react';
import { Icon } from '../../../shared';
import { saveOpenRouterKey, useOpenRouterStore } from '../../../state';
import { OPENROUTER_KEYS_PAGE, OutsideLink } from './KeyGuide';

interface KeyCardProps {
  guideShown: boolean;
  onToggleGuide: () => void;
}

/** The API key: its state, a masked field prefilled with the stored key, and "Save" (or Enter). */
export function KeyCard({ guideShown, onToggleGuide }: KeyCardProps) {
  const apiKey = useOpenRouterStore((store) => store.apiKey);
  const [typed, setTyped] = useState(apiKey);
  const [shownKey, setShownKey] = useState(apiKey);
  const [revealed, setRevealed] = useState(false);
  // The stored key can arrive from the keyring after the card is drawn.
  if (apiKey !== shownKey) {
    setShownKey(apiKey);
    setTyped(apiKey);
  }
  const save = () => void saveOpenRouterKey(typed);

  return (
    <div className="loc-card">
      <div style={{ display: 'flex', alignItems: 'flex-start', gap: 10 }}>
        <div style={{ flex: 1 }}>
          <div className="loc-card-title">API Key</div>
          <div className="loc-muted" style={{ marginTop: 2 }}>
            From <OutsideLink href={OPENROUTER_KEYS_PAGE} /> ·{' '}
            <button type="button" className="loc-link" onClick={onToggleGuide}>
              {guideShown ? 'Hide guide' : 'How to get a key'}
            </button>
          </div>
        </div>
        {apiKey ? (
          <span className="loc-chip" style={{ color: 'var(--ok)', background: 'var(--ok-soft)' }}>
            configured
          </span>
        ) : (
          <span className="loc-chip" style={{ color: 'var(--warn)', background: 'var(--warn-soft)' }}>
            not set
          </span>
        )}
      </div>
      <div style={{ display: 'flex', gap: 8, marginTop: 12 }}>
        <div style={{ flex: 1, position: 'relative', display: 'flex' }}>
          <input
            className="loc-input loc-mono"
            style={{ flex: 1, paddingRight: 32 }}
            type={revealed ? 'text' : 'password'}
            aria-label="OpenRouter API key"
            placeholder="sk-or-v1-..."
            autoComplete="off"
            spellCheck={false}
            value={typed}
            onChange={(event) => setTyped(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === 'Enter') save();
            }}
          />
          <button
            type="button"
            className="loc-link"
            title={revealed ? 'Hide' : 'Show'}
            aria-label={revealed ? 'Hide' : 'Show'}
            onClick={() => setRevealed((shown) => !shown)}
            style={{ position: 'absolute', right: 8, top: 7, color: 'var(--text-3)' }}
          >
            <Icon name="eye" s={13} />
          </button>
        </div>
        <button type="button" className="loc-button accent" onClick={save}>
          Save
        </button>
      </div>
    </div>
  );
}
