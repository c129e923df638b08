import type { Session } from '../../api/types';
import { Badge, Dot } from '../../shared';
import { runAge, runSubtitle, runTitle, runTone } from './runRowRules';

/** One session of the history: dot, title over place and model, status badge, age. */
export function RunRow({ session, nowMs }: { session: Session; nowMs: number }) {
  const tone = runTone(session.status);
  return (
    <div className="activity-row" data-session={session.session_id}>
      <Dot tone={tone} />
      <div className="activity-row-text">
        <div className="activity-row-title">{runTitle(session)}</div>
        <div className="activity-row-place">{runSubtitle(session)}</div>
      </div>
      <span className="activity-row-status">
        <Badge tone={tone}>{session.status}</Badge>
      </span>
      <span className="activity-row-age">{runAge(session, nowMs)}</span>
    </div>
  );
}
