import { btn, Icon, Overlay } from '../../shared';
import { isSuccess } from './debugRules';

/** The whole text of a health check or redeploy, coloured by whether it succeeded. */
export function ResultDialog({ title, result, onClose }: { title: string; result: string; onClose: () => void }) {
  const passed = isSuccess(result);
  const colour = passed ? 'var(--ok)' : 'var(--bad)';
  return (
    <Overlay onDismiss={onClose} label={title}>
      <div
        style={{
          display: 'flex',
          flexDirection: 'column',
          width: 'min(600px, 90vw)',
          maxHeight: '70vh',
          background: 'var(--elev)',
          border: '1px solid var(--border-2)',
          borderRadius: 12,
          boxShadow: 'var(--shadow)',
        }}
      >
        <div style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '12px 16px', borderBottom: '1px solid var(--border)' }}>
          <span style={{ color: colour, display: 'inline-flex' }}>
            <Icon name={passed ? 'check' : 'x'} s={15} />
          </span>
          <span style={{ flex: 1, fontSize: 13, fontWeight: 700, color: 'var(--text-hi)' }}>{title}</span>
          <button type="button" aria-label="Close" onClick={onClose} style={{ ...btn, display: 'inline-flex' }}>
            <Icon name="x" s={14} />
          </button>
        </div>
        <pre
          className="ql-scroll"
          style={{ margin: 0, padding: 16, fontFamily: 'var(--font-mono)', fontSize: 10, whiteSpace: 'pre-wrap', wordBreak: 'break-word', color: colour }}
        >
          {result}
        </pre>
      </div>
    </Overlay>
  );
}
