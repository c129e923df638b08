import { useEffect, useState } from 'react';
import { getNotificationConfig, saveNotificationConfig, type NotificationConfig } from '../../api';
import { EVENT_KINDS, showsInInbox, withInboxFlipped } from '../../domains/inbox';
import { SwitchRow } from './SwitchRow';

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
    <section aria-label="Event kinds" className="channel-card">
      <div className="channel-card-column">UI</div>
      <div className="ql-card">
        {EVENT_KINDS.map((kind, index) => (
          <SwitchRow
            key={kind.key}
            ruled={index > 0}
            icon={kind.icon}
            title={kind.label}
            hint={kind.hint}
            on={showsInInbox(config, kind.key)}
            onChange={() => flip(kind.key)}
          />
        ))}
      </div>
    </section>
  );
}
