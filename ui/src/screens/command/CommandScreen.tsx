import { useSessions } from '../../api';
import type { Session } from '../../api/types';
import { useUIStore } from '../../state';
import { CentreHeader } from './CentreHeader';
import { ChatTerminalArea } from './ChatTerminalArea';
import { ContextPanel } from './ContextPanel';
import { HandoffDialog } from './HandoffDialog';
import { findSelectedSession, useHandoffDialogStore } from '../../domains/sessions';
import { HandoffView } from './HandoffView';
import { PipelinePanel } from './PipelinePanel';
import { SessionGraph } from './SessionGraph';
import { TerminalBox } from './TerminalBox';
import './CommandScreen.css';

/** The command centre: the pipeline of handoffs, the selected work in the centre, and its changes at the right. */
export function CommandScreen() {
  const { data: sessions } = useSessions();
  const selectedSession = useUIStore((state) => state.selectedSession);
  const centerView = useUIStore((state) => state.centerView);
  const session = findSelectedSession(sessions, selectedSession);
  const dialogFor = useHandoffDialogStore((state) => state.sessionId);
  const setDialogFor = useHandoffDialogStore((state) => state.open);

  return (
    <div className="ql-page cc-page">
      {/* The screen shows no title; a screen reader still finds the page's heading. */}
      <h1 className="ql-visually-hidden">Command centre</h1>
      <PipelinePanel />
      <section className="cc-centre" aria-label="Centre">
        <CentreHeader session={session} onViewHandoff={() => session && setDialogFor(session.session_id)} />
        <div className="cc-centre-body">
          <CentreBody session={session} />
        </div>
      </section>
      {centerView === 'handoff' && <ContextPanel />}
      {session && dialogFor === session.session_id && (
        <HandoffDialog session={session} onClose={() => setDialogFor(null)} />
      )}
    </div>
  );
}

function CentreBody({ session }: { session: Session | null }) {
  const centerView = useUIStore((state) => state.centerView);
  const selectedHandoff = useUIStore((state) => state.selectedHandoff);

  if (centerView === 'graph' && session) return <SessionGraph key={session.session_id} session={session} />;
  if (centerView === 'handoff' && session) return <TerminalBox key={session.session_id} session={session} />;
  if (centerView === 'handoff' && selectedHandoff) return <HandoffView handoffId={selectedHandoff} />;
  return <ChatTerminalArea />;
}
