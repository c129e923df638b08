import { useState } from 'react';
import { NoticeBox } from '../../../shared';
import { useOpenRouterStore, type OpenRouterData } from '../../../state';
import { CuratedModels } from './CuratedModels';
import { HandpickedChain } from './HandpickedChain';
import { KeyCard } from './KeyCard';
import { KeyGuide } from './KeyGuide';

const MODES: { mode: OpenRouterData['mode']; title: string; hint: string }[] = [
  { mode: 'auto', title: 'Quenlor Picks', hint: 'Curated free models, auto-updated' },
  { mode: 'handpick', title: 'Hand-pick', hint: 'Choose your own models, free or paid' },
];

/** The OpenRouter key and the chain of models the model chat tries. */
export function OpenRouterTab() {
  const mode = useOpenRouterStore((store) => store.mode);
  const setMode = useOpenRouterStore((store) => store.setMode);
  const keyringProblem = useOpenRouterStore((store) => store.keyringProblem);
  const [guideShown, setGuideShown] = useState(false);

  return (
    <div style={{ display: 'flex', flexDirection: 'column', gap: 14 }}>
      {guideShown && <KeyGuide onClose={() => setGuideShown(false)} />}
      <KeyCard guideShown={guideShown} onToggleGuide={() => setGuideShown((shown) => !shown)} />
      {keyringProblem && <NoticeBox tone="warn">{keyringProblem}</NoticeBox>}
      <div className="loc-card">
        <div className="loc-card-title" style={{ marginBottom: 10 }}>
          Model selection
        </div>
        <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 10 }}>
          {MODES.map((choice) => (
            <button
              key={choice.mode}
              type="button"
              aria-pressed={mode === choice.mode}
              onClick={() => setMode(choice.mode)}
              style={{
                textAlign: 'left',
                padding: '10px 12px',
                borderRadius: 9,
                border: `1px solid ${mode === choice.mode ? 'var(--accent)' : 'var(--border-2)'}`,
                background: mode === choice.mode ? 'var(--accent-soft)' : 'var(--elev)',
                cursor: 'pointer',
              }}
            >
              <div style={{ fontSize: 12, fontWeight: 600, color: 'var(--text-hi)' }}>{choice.title}</div>
              <div className="loc-muted">{choice.hint}</div>
            </button>
          ))}
        </div>
      </div>
      {mode === 'auto' ? <CuratedModels /> : <HandpickedChain />}
    </div>
  );
}
