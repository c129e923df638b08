import { Icon } from '../shared';

interface ErrorScreenProps {
  message: string;
  onRetry: () => void;
}

const button = { padding: '7px 14px', borderRadius: 8, fontSize: 12, fontWeight: 600, cursor: 'pointer' } as const;

export function ErrorScreen({ message, onRetry }: ErrorScreenProps) {
  return (
    <div
      role="alert"
      style={{
        display: 'flex',
        flexDirection: 'column',
        alignItems: 'center',
        justifyContent: 'center',
        gap: 12,
        height: '100%',
        padding: 40,
        background: 'var(--bg)',
        textAlign: 'center',
      }}
    >
      <div
        style={{
          display: 'grid',
          placeItems: 'center',
          width: 48,
          height: 48,
          borderRadius: 14,
          background: 'var(--bad-soft)',
          color: 'var(--bad)',
        }}
      >
        <Icon name="warning" s={24} />
      </div>
      <h1 style={{ margin: 0, fontSize: 16, fontWeight: 700, color: 'var(--text-hi)' }}>Something went wrong</h1>
      <p style={{ margin: 0, maxWidth: 400, fontSize: 12, color: 'var(--text-3)' }}>
        An error occurred while rendering this view. You can try reloading.
      </p>
      <pre
        style={{
          maxWidth: 500,
          margin: 0,
          padding: '8px 12px',
          borderRadius: 8,
          background: 'var(--elev)',
          color: 'var(--bad)',
          fontFamily: 'var(--font-mono)',
          fontSize: 10,
          whiteSpace: 'pre-wrap',
          overflowWrap: 'anywhere',
          textAlign: 'left',
        }}
      >
        {message}
      </pre>
      <div style={{ display: 'flex', gap: 8 }}>
        <button type="button" onClick={onRetry} style={{ ...button, background: 'var(--elev)', border: '1px solid var(--border-2)', color: 'var(--text)' }}>
          Try again
        </button>
        <button
          type="button"
          onClick={() => window.location.reload()}
          style={{ ...button, background: 'var(--accent)', border: 'none', color: '#fff' }}
        >
          Reload page
        </button>
      </div>
    </div>
  );
}
