import { card, mono, Row, selectStyle, inputStyle } from '../../shared';
import { MAX_MESSAGES, RETENTION_DAYS, usePrefsStore } from '../../state';
import { timezoneChoices } from './appearanceChoices';

export function ProfileCard() {
  const prefs = usePrefsStore();
  return (
    <div style={card}>
      <Row title="Name" hint="Displayed in the dashboard and notifications">
        <span style={{ ...mono, fontSize: 12, color: 'var(--text)' }}>Quenlor Vyre</span>
      </Row>
      <Row title="Timezone" hint="Used for daily summary scheduling">
        <select aria-label="Timezone" value={prefs.timezone} onChange={(event) => prefs.setTimezone(event.target.value)} style={{ ...selectStyle, width: 200 }}>
          {timezoneChoices(prefs.timezone).map((zone) => (
            <option key={zone} value={zone}>
              {zone}
            </option>
          ))}
        </select>
      </Row>
      <Row title="Daily summary time" hint="When to send the daily digest">
        <input
          type="time"
          aria-label="Daily summary time"
          value={prefs.dailySummaryTime}
          onChange={(event) => event.target.value && prefs.setDailySummaryTime(event.target.value)}
          style={{ ...inputStyle, width: 100, padding: '6px 6px' }}
        />
      </Row>
      <Row title="Chat retention" hint="Days to keep chat history (per workspace)">
        <select
          aria-label="Chat retention"
          value={prefs.chatRetentionDays}
          onChange={(event) => prefs.setChatRetentionDays(Number(event.target.value))}
          style={{ ...selectStyle, width: 80, padding: '6px 4px' }}
        >
          {RETENTION_DAYS.map((days) => (
            <option key={days} value={days}>
              {days} days
            </option>
          ))}
        </select>
      </Row>
      <Row title="Max messages" hint="Maximum messages per conversation">
        <select
          aria-label="Max messages"
          value={prefs.chatMaxMessages}
          onChange={(event) => prefs.setChatMaxMessages(Number(event.target.value))}
          style={{ ...selectStyle, width: 80, padding: '6px 4px' }}
        >
          {MAX_MESSAGES.map((count) => (
            <option key={count} value={count}>
              {count}
            </option>
          ))}
        </select>
      </Row>
    </div>
  );
}
