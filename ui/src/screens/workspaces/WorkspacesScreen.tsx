import { useState } from 'react';
import { Icon, PageShell } from '../../shared';
import { useWorkspaceList } from './useWorkspaceList';
import { WorkspaceList } from './WorkspaceList';
import { WorkspaceWizard } from './wizard/WorkspaceWizard';
import './WorkspacesScreen.css';

/** The service's workspaces and their configuration files, or the wizard that adds and initializes one. */
export function WorkspacesScreen() {
  const { workspaces, reload } = useWorkspaceList();
  // The wizard's initial path while it is open; null shows the list.
  const [wizardPath, setWizardPath] = useState<string | null>(null);

  return (
    <PageShell
      title="Workspaces"
      description="Your projects and their services. Each workspace lives on a location (local or a server)."
      maxWidth={1100}
    >
      <div className="ws-scope">
        {wizardPath === null ? (
          <WorkspaceList workspaces={workspaces} reload={reload} openWizard={setWizardPath} />
        ) : (
          <>
            <button type="button" className="ws-back-link" onClick={() => setWizardPath(null)}>
              <Icon name="chevL" s={13} />
              Back to workspaces
            </button>
            <WorkspaceWizard
              initialPath={wizardPath}
              onFinish={() => {
                setWizardPath(null);
                void reload();
              }}
            />
          </>
        )}
      </div>
    </PageShell>
  );
}
