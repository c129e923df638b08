import { Icon } from '../../../shared';

export const OPENROUTER_SITE = 'https://openrouter.ai';
export const OPENROUTER_KEYS_PAGE = 'https://openrouter.ai/keys';

/** A link that opens outside the window and shows its address without the scheme. */
export function OutsideLink({ href }: { href: string }) {
  return (
    <a href={href} target="_blank" rel="noreferrer" style={{ color: 'var(--accent)' }}>
      {href.replace(/^https?:\/\//, '')}
    </a>
  );
}

/** The four steps to an OpenRouter key. */
export function KeyGuide({ onClose }: { onClose: () => void }) {
  return (
    <div
      style={{
        position: 'relative',
        padding: '14px 16px',
        borderRadius: 11,
        border: '1px solid var(--accent-line)',
        background: 'var(--accent-soft)',
      }}
    >
      <button type="button" className="loc-link" aria-label="Close guide" onClick={onClose} style={{ position: 'absolute', top: 12, right: 12 }}>
        <Icon name="x" s={13} />
      </button>
      <div className="loc-card-title" style={{ marginBottom: 8 }}>
        How to get your OpenRouter API Key
      </div>
      <ol style={{ margin: 0, paddingLeft: 18, fontSize: 11.5, lineHeight: 1.8, color: 'var(--text)' }}>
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
