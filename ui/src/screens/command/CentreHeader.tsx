import type { Session } from '../../api/types';
import { Badge, Icon, moveFocusWithArrows, rovingTabIndex } from '../../shared';
import { useUIStore, type CenterView } from '../../state';
import { sessionBadge } from './badges';
import { sessionTitle } from '../../domains/sessions';
import { SessionActions } from './SessionActions';
import './centre.css';
import './CentreHeader.css';

const VIEWS: { view: CenterView; label: string; icon?: string }[] = [
  { view: 'chat', label: 'Chat', icon: 'command' },
  { view: 'handoff', label: 'Handoff' },
  { view: 'graph', label: 'Graph', icon: 'activity' },
];

interface CentreHeaderProps {
  session: Session | null;
  onViewHandoff: () => void;
}

/** The centre panel's header: the view switch, what is shown, and the selected session's state and actions. */
export function CentreHeader({ session, onViewHandoff }: CentreHeaderProps) {
  const centerView = useUIStore((state) => state.centerView);
  const setCenterView = useUIStore((state) => state.setCenterView);
  const leftCollapsed = useUIStore((state) => state.leftCollapsed);
  const setLeftCollapsed = useUIStore((state) => state.setLeftCollapsed);
  const rightCollapsed = useUIStore((state) => state.rightCollapsed);
  const setRightCollapsed = useUIStore((state) => state.setRightCollapsed);

  return (
    <div className="cc-centre-head">
      {leftCollapsed && (
        <button
          type="button"
          className="cc-action"
          title="Expand"
          aria-label="Expand Pipeline"
          onClick={() => setLeftCollapsed(false)}
        >
          <Icon name="panelL" s={15} />
        </button>
      )}
      <div
        className="cc-switch"
        role="tablist"
        aria-label="Centre view"
        onKeyDown={(event) => moveFocusWithArrows(event, '[role=tab]', 'horizontal', true)}
      >
        {VIEWS.map(({ view, label, icon }) => (
          <button
            key={view}
            type="button"
            role="tab"
            aria-selected={centerView === view}
            tabIndex={rovingTabIndex(centerView === view)}
            className={centerView === view ? 'cc-switch-item active' : 'cc-switch-item'}
            onClick={() => setCenterView(view)}
          >
            {icon && <Icon name={icon} s={12} />}
            {label}
          </button>
        ))}
      </div>
      <span className="cc-divider" />
      <HeaderSubject session={session} view={centerView} onViewHandoff={onViewHandoff} />
      <span className="cc-grow" />
      {centerView === 'handoff' && rightCollapsed && (
        <button
          type="button"
          className="cc-action"
          title="Expand"
          aria-label="Expand Context"
          onClick={() => setRightCollapsed(false)}
        >
          <Icon name="panelR" s={15} />
        </button>
      )}
    </div>
  );
}

function HeaderSubject({
  session,
  view,
  onViewHandoff,
}: {
  session: Session | null;
  view: CenterView;
  onViewHandoff: () => void;
}) {
  if (view === 'chat') return <span className="cc-head-title">Conversation with Quenlor Vyre architect</span>;
  if (!session) return <span className="cc-head-title cc-faint">Select a handoff session</span>;
  const where = (
    <span className="ql-mono">
      {session.project} / {session.service}
    </span>
  );
  if (view === 'graph') {
    return (
      <span className="cc-head-title">
        {where} <span className="cc-faint">code graph</span>
      </span>
    );
  }
  const badge = sessionBadge(session.status);
  return (
    <>
      <span className="cc-head-stack">
        <span className="cc-faint">{where}</span>
        <span className="cc-head-title">{sessionTitle(session)}</span>
      </span>
      <Badge tone={badge.tone} dot>
        {badge.text}
      </Badge>
      <button
        type="button"
        className="cc-action ql-glow-btn"
        title="View handoff"
        aria-label="View handoff"
        onClick={onViewHandoff}
      >
        <Icon name="file" s={14} />
      </button>
      <SessionActions session={session} />
    </>
  );
}
