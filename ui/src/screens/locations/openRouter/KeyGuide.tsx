import { Icon } from '../../../shared';
import './openRouter.css';

export const OPENROUTER_SITE = 'https://openrouter.ai';
export const OPENROUTER_KEYS_PAGE = 'https://openrouter.ai/keys';

/** A link that opens outside the window and shows its address without the scheme. */
export function OutsideLink({ href }: { href: string }) {
  return (
    <a href={href} target="_blank" rel="noreferrer" className="key-guide-link">
      {href.replace(/^https?:\/\//, '')}
    </a>
  );
}

/** The four steps to an OpenRouter key. */
export function KeyGuide({ onClose }: { onClose: () => void }) {
  return (
    <div className="key-guide">
      <button type="button" className="loc-link key-guide-close" aria-label="Close guide" onClick={onClose}>
        <Icon name="x" s={13} />
      </button>
      <div className="loc-card-title key-guide-title">How to get your OpenRouter API Key</div>
      <ol className="key-guide-steps">
        <li>
          Go to <OutsideLink href={OPENROUTER_SITE} />
        </li>
        <li>
          Navigate to <OutsideLink href={OPENROUTER_KEYS_PAGE} />
        </li>
        <li>
          Click <b>&quot;Create Key&quot;</b> — name it &quot;Quenlor Vyre&quot;
        </li>
        <li>Copy the key and paste below</li>
      </ol>
    </div>
  );
}
