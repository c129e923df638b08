import { useState } from 'react';
import { NoticeBox } from '../../../shared';
import { useOpenRouterStore, type OpenRouterData } from '../../../state';
import { CuratedModels } from './CuratedModels';
import { HandpickedChain } from './HandpickedChain';
import { KeyCard } from './KeyCard';
import { KeyGuide } from './KeyGuide';
import './openRouter.css';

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
    <div className="open-router-tab">
      {guideShown && <KeyGuide onClose={() => setGuideShown(false)} />}
      <KeyCard guideShown={guideShown} onToggleGuide={() => setGuideShown((shown) => !shown)} />
      {keyringProblem && <NoticeBox tone="warn">{keyringProblem}</NoticeBox>}
      <div className="loc-card">
        <div className="loc-card-title open-router-modes-title">Model selection</div>
        <div className="open-router-modes">
          {MODES.map((choice) => (
            <button
              key={choice.mode}
              type="button"
              aria-pressed={mode === choice.mode}
              className="open-router-mode"
              onClick={() => setMode(choice.mode)}
            >
              <div className="open-router-mode-title">{choice.title}</div>
              <div className="loc-muted">{choice.hint}</div>
            </button>
          ))}
        </div>
      </div>
      {mode === 'auto' ? <CuratedModels /> : <HandpickedChain />}
    </div>
  );
}
