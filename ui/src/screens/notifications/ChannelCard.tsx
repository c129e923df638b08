import { useEffect, useState } from 'react';
import { getNotificationConfig, saveNotificationConfig, type NotificationConfig } from '../../api/inbox';
import { Icon, Toggle, card } from '../../shared';
import { EVENT_KINDS, showsInInbox, withInboxFlipped } from './channelConfig';

/** Which event kinds show in the interface's inbox. The service's configuration is sent back whole. */
export function ChannelCard() {
  const [config, setConfig] = useState<NotificationConfig>({});

  useEffect(() => {
    let showing = true;
    getNotificationConfig().then(
      (loaded) => showing && setConfig(loaded),
      () => undefined,
    );
    return () => {
      showing = false;
    };
  }, []);

  const flip = (kind: string) => {
    const next = withInboxFlipped(config, kind);
    setConfig(next);
    // A failed save is not reported; the switch keeps its new position.
    saveNotificationConfig(next).catch(() => undefined);
  };

  return (
    <section aria-label="Event kinds" style={{ marginBottom: 24 }}>
      <div style={{ display: 'flex', justifyContent: 'flex-end', padding: '0 16px 6px', fontSize: 10, fontWeight: 700, letterSpacing: 0.6, color: 'var(--text-3)' }}>
        UI
      </div>
      <div style={card}>
        {EVENT_KINDS.map((kind, index) => (
          <div key={kind.key} style={{ display: 'flex', alignItems: 'center', gap: 12, padding: '14px 16px', borderTop: index ? '1px solid var(--border)' : 'none' }}>
            <span style={{ color: 'var(--text-3)' }}>
              <Icon name={kind.icon} s={16} />
            </span>
            <div style={{ flex: 1, minWidth: 0 }}>
              <div style={{ fontSize: 12.5, fontWeight: 600, color: 'var(--text-hi)' }}>{kind.label}</div>
              <div style={{ marginTop: 2, fontSize: 10.5, color: 'var(--text-3)' }}>{kind.hint}</div>
            </div>
            <Toggle on={showsInInbox(config, kind.key)} label={kind.label} onChange={() => flip(kind.key)} />
          </div>
        ))}
      </div>
    </section>
  );
}
