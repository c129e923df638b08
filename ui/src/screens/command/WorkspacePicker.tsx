import { useCallback, useRef, useState } from 'react';
import { useUIStore } from '../../state';
import { MenuLayer } from '../../shared';
import { MenuButton, MenuItem, useOutsidePress } from './CommandBarMenu';
import { GENERAL_WORKSPACE, filterWorkspaces, workspaceLabel } from './commandBarRules';
import './WorkspacePicker.css';

/** The command bar's choice of workspace, "General" or a project, from a searchable menu; `onOpen` as it opens. */
export function WorkspacePicker({
  workspaces,
  general,
  onOpen,
}: {
  workspaces: string[];
  general: boolean;
  onOpen: () => void;
}) {
  const chatWorkspace = useUIStore((state) => state.chatWorkspace);
  const setChatWorkspace = useUIStore((state) => state.setChatWorkspace);
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState('');
  const area = useRef<HTMLDivElement>(null);
  const close = useCallback(() => {
    setOpen(false);
    setSearch('');
  }, []);
  useOutsidePress(area, open, close);

  const current = general ? GENERAL_WORKSPACE : chatWorkspace;
  return (
    <div className="command-bar-picker" ref={area}>
      <MenuButton
        icon={general ? 'bolt' : 'cube'}
        open={open}
        onClick={() => {
          if (open) return close();
          onOpen();
          setOpen(true);
        }}
      >
        {general ? 'General' : chatWorkspace}
      </MenuButton>
      {open && (
        <MenuLayer
          className="command-bar-menu command-bar-workspaces"
          label="Workspaces"
          asMenu={false}
          onClose={close}
        >
          <input
            className="command-bar-search"
            placeholder="Search..."
            aria-label="Search workspaces"
            value={search}
            autoFocus
            onChange={(event) => setSearch(event.target.value)}
          />
          <div role="menu" aria-label="Workspaces" className="command-bar-menu-list">
            {filterWorkspaces(workspaces, search).map((workspace) => (
              <MenuItem
                key={workspace}
                icon={workspace === GENERAL_WORKSPACE ? 'bolt' : 'cube'}
                iconClass={workspace === GENERAL_WORKSPACE ? undefined : 'command-bar-project-icon'}
                current={workspace === current}
                onChoose={() => {
                  setChatWorkspace(workspace);
                  close();
                }}
              >
                {workspaceLabel(workspace)}
              </MenuItem>
            ))}
          </div>
        </MenuLayer>
      )}
    </div>
  );
}
