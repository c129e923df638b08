import { useState } from 'react';
import { readWorkspaceFile, unregisterWorkspace, type Workspace } from '../../api';
import { Icon } from '../../shared';
import { FileEditor, type OpenFile } from './FileEditor';
import { UnregisterDialog } from './UnregisterDialog';
import { WorkspaceRow } from './WorkspaceRow';

interface WorkspaceListProps {
  workspaces: Workspace[];
  reload: () => Promise<void>;
  /** Opens the wizard on an initial path, empty for a new workspace. */
  openWizard: (path: string) => void;
}

/** The workspaces, at most one expanded, with the file editor and the unregister confirmation over them. */
export function WorkspaceList({ workspaces, reload, openWizard }: WorkspaceListProps) {
  const [expanded, setExpanded] = useState<string | null>(null);
  const [editing, setEditing] = useState<OpenFile | null>(null);
  const [unregistering, setUnregistering] = useState<Workspace | null>(null);

  // A failed read, or an answer without content, opens nothing.
  const edit = async (project: string, filename: string) => {
    try {
      const { content } = await readWorkspaceFile(project, filename);
      if (typeof content === 'string') setEditing({ project, filename, content });
    } catch {
      // Nothing to show: the list stays as it is.
    }
  };

  const unregister = async (workspace: Workspace) => {
    setUnregistering(null);
    setExpanded(null);
    await unregisterWorkspace(workspace.root).catch(() => undefined);
    await reload();
  };

  return (
    <>
      <div className="ws-toolbar">
        <button type="button" className="ql-button-primary" onClick={() => openWizard('')}>
          <Icon name="plus" s={14} />
          Add workspace
        </button>
      </div>
      <div className="ws-list">
        {workspaces.map((workspace) => (
          <WorkspaceRow
            key={workspace.name}
            workspace={workspace}
            expanded={expanded === workspace.name}
            onToggle={() => setExpanded(expanded === workspace.name ? null : workspace.name)}
            onInit={() => openWizard(workspace.root)}
            onEdit={(filename) => void edit(workspace.name, filename)}
            onUnregister={() => setUnregistering(workspace)}
          />
        ))}
      </div>
      {editing && (
        <FileEditor
          file={editing}
          onClose={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void reload();
          }}
        />
      )}
      {unregistering && (
        <UnregisterDialog
          workspace={unregistering}
          onCancel={() => setUnregistering(null)}
          onConfirm={() => void unregister(unregistering)}
        />
      )}
    </>
  );
}
