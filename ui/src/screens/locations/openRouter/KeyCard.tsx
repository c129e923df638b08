import { useState } from 'react';
import { Icon } from '../../../shared';
import { saveOpenRouterKey, useOpenRouterStore } from '../../../state';
import { OPENROUTER_KEYS_PAGE, OutsideLink } from './KeyGuide';
import './openRouter.css';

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
      <div className="key-card-head">
        <div className="key-card-about">
          <div className="loc-card-title">API Key</div>
          <div className="loc-muted key-card-source">
            From <OutsideLink href={OPENROUTER_KEYS_PAGE} /> ·{' '}
            <button type="button" className="loc-link" onClick={onToggleGuide}>
              {guideShown ? 'Hide guide' : 'How to get a key'}
            </button>
          </div>
        </div>
        {apiKey ? <span className="loc-chip ok">configured</span> : <span className="loc-chip warn">not set</span>}
      </div>
      <div className="key-card-entry">
        <div className="key-card-field">
          <input
            className="loc-input loc-mono key-card-input"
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
            className="loc-link key-card-reveal"
            title={revealed ? 'Hide' : 'Show'}
            aria-label={revealed ? 'Hide' : 'Show'}
            onClick={() => setRevealed((shown) => !shown)}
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
