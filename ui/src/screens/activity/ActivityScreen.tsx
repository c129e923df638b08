import type { ReactNode } from 'react';
import { useSessions } from '../../api';
import type { Session } from '../../api/types';
import { Icon, PageShell } from '../../shared';
import { RunRow } from './RunRow';
import './ActivityScreen.css';

const NO_SESSIONS: Session[] = [];

/** Read-only run history: what runs now and what ran recently, refreshed with the shared session list. */
export function ActivityScreen() {
  const { data } = useSessions();
  const active = data?.active ?? NO_SESSIONS;
  const recent = data?.recent ?? NO_SESSIONS;
  // Ages are worked out per draw; the list refetches every few seconds, which moves them on.
  const nowMs = Date.now();
  const rows = (sessions: Session[]) =>
    sessions.map((session) => <RunRow key={session.session_id} session={session} nowMs={nowMs} />);

  return (
    <PageShell
      title="Activity"
      description="Run history across your workspaces — what ran, when, and how it ended."
      maxWidth={900}
    >
      {active.length > 0 && <Section caption="Running now">{rows(active)}</Section>}
      <Section caption="Recent">
        {recent.length > 0 ? (
          rows(recent)
        ) : (
          <div className="activity-empty">
            <Icon name="activity" s={26} />
            No runs yet
          </div>
        )}
      </Section>
    </PageShell>
  );
}

function Section({ caption, children }: { caption: string; children: ReactNode }) {
  return (
    <section aria-label={caption}>
      <h2 className="activity-caption">{caption}</h2>
      <div className="activity-panel">{children}</div>
    </section>
  );
}
