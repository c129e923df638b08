import { useChanges, useSessions } from '../../api';
import type { Session } from '../../api/types';
import { Icon, moveFocusWithArrows, rovingTabIndex } from '../../shared';
import { useUIStore, type RightTab } from '../../state';
import { ChangeList } from './ChangeList';
import { CommitList } from './CommitList';
import { findSelectedSession } from '../../domains/sessions';
import { SidePanel } from './SidePanel';
import './ContextPanel.css';

const TABS: readonly { key: RightTab; label: string; icon: string }[] = [
  { key: 'changes', label: 'Changes', icon: 'file' },
  { key: 'commits', label: 'Commits', icon: 'git' },
];

/** The command centre's right column: uncommitted changes and recent commits of the selected session's service. */
export function ContextPanel() {
  const collapsed = useUIStore((state) => state.rightCollapsed);
  const setRightCollapsed = useUIStore((state) => state.setRightCollapsed);
  const tab = useUIStore((state) => state.rightTab);
  const setTab = useUIStore((state) => state.setRightTab);
  const selectedSession = useUIStore((state) => state.selectedSession);
  const session = findSelectedSession(useSessions().data, selectedSession);

  return (
    <SidePanel side="right" name="Context" collapsed={collapsed} onExpand={() => setRightCollapsed(false)}>
      <header className="context-header">
        <div
          className="context-tabs"
          role="tablist"
          aria-label="Context"
          onKeyDown={(event) => moveFocusWithArrows(event, '[role=tab]', 'horizontal', true)}
        >
          {TABS.map(({ key, label, icon }) => (
            <button
              key={key}
              type="button"
              role="tab"
              aria-selected={key === tab}
              tabIndex={rovingTabIndex(key === tab)}
              className="context-tab"
              onClick={() => setTab(key)}
            >
              <Icon name={icon} s={13} />
              {label}
            </button>
          ))}
        </div>
        <button
          type="button"
          className="context-collapse"
          title="Collapse"
          aria-label="Collapse"
          onClick={() => setRightCollapsed(true)}
        >
          <Icon name="chevR" s={14} />
        </button>
      </header>
      <div className="context-body ql-scroll" role="tabpanel">
        {session ? (
          // Keyed by service so an open diff does not carry over to another service's file of the same path.
          <ServiceContext key={`${session.project}/${session.service}`} session={session} tab={tab} />
        ) : (
          <div className="context-placeholder">
            <Icon name="file" s={28} />
            <span>Select a session</span>
          </div>
        )}
      </div>
    </SidePanel>
  );
}

function ServiceContext({ session, tab }: { session: Session; tab: RightTab }) {
  const { data, isLoading } = useChanges(session.project, session.service);
  // Failures are silent: without data the lists read as empty; only the first load shows nothing at all.
  if (!data && isLoading) return null;
  return tab === 'changes' ? (
    <ChangeList changes={data?.changes ?? []} />
  ) : (
    <CommitList commits={data?.recent_commits ?? []} />
  );
}
