import { Row } from '../../shared';
import { MAX_MESSAGES, RETENTION_DAYS, usePrefsStore } from '../../state';
import { timezoneChoices } from './appearanceChoices';
import './appearance.css';

export function ProfileCard() {
  const prefs = usePrefsStore();
  return (
    <div className="ql-card">
      <Row title="Name" hint="Displayed in the dashboard and notifications">
        <span className="ql-mono profile-card-name">Quenlor Vyre</span>
      </Row>
      <Row title="Timezone" hint="Used for daily summary scheduling">
        <select
          aria-label="Timezone"
          className="ql-select profile-card-timezone"
          value={prefs.timezone}
          onChange={(event) => prefs.setTimezone(event.target.value)}
        >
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
          className="ql-input profile-card-time"
          onChange={(event) => event.target.value && prefs.setDailySummaryTime(event.target.value)}
        />
      </Row>
      <Row title="Chat retention" hint="Days to keep chat history (per workspace)">
        <select
          aria-label="Chat retention"
          value={prefs.chatRetentionDays}
          className="ql-select profile-card-count"
          onChange={(event) => prefs.setChatRetentionDays(Number(event.target.value))}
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
          className="ql-select profile-card-count"
          onChange={(event) => prefs.setChatMaxMessages(Number(event.target.value))}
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
