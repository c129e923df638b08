import type { Workspace } from '../../api';
import { Badge, Icon } from '../../shared';
import { envFileColour, repoFileKind, shortenHome } from './workspaceListRules';

interface WorkspaceRowProps {
  workspace: Workspace;
  expanded: boolean;
  onToggle: () => void;
  onInit: () => void;
  /** Opens a file of the configuration repository: its name, or envs/ and the name. */
  onEdit: (filename: string) => void;
  onUnregister: () => void;
}

/** One workspace: its header line, and when expanded its projects, configuration files and env files. */
export function WorkspaceRow({ workspace, expanded, onToggle, onInit, onEdit, onUnregister }: WorkspaceRowProps) {
  const repo = workspace.quenlor_repo;
  return (
    <section className="ws-row" aria-label={workspace.name}>
      <div className="ws-row-head">
        <button type="button" className="ws-row-toggle" aria-expanded={expanded} onClick={onToggle}>
          <Icon name={expanded ? 'chevD' : 'chevR'} s={14} />
          <Icon name="folder" s={15} className="ws-icon-accent" />
          <span className="ws-root ql-mono">{shortenHome(workspace.root)}</span>
          {repo ? <Badge tone="ok">initialized</Badge> : <Badge tone="warn">no config repo</Badge>}
        </button>
        {!repo && (
          <button type="button" className="ws-small-button" onClick={onInit}>
            Init
          </button>
        )}
      </div>
      {expanded && (
        <div className="ws-row-body">
          <ProjectsPanel workspace={workspace} />
          {repo && <RepoPanel workspace={workspace} repo={repo} onEdit={onEdit} />}
          <div className="ws-row-foot">
            <button type="button" className="ws-unregister" onClick={onUnregister}>
              <Icon name="trash" s={13} />
              Unregister workspace
            </button>
          </div>
        </div>
      )}
    </section>
  );
}

function ProjectsPanel({ workspace }: { workspace: Workspace }) {
  return (
    <div className="ws-panel" aria-label="Projects">
      {workspace.services.length === 0 && <div className="ws-muted">No projects detected</div>}
      {workspace.services.map((project) => (
        <div key={project.name} className="ws-line">
          <Icon name="cube" s={14} className="ws-icon-muted" />
          <span className="ws-line-name">{project.name}</span>
          {project.pending > 0 && <Badge tone="warn">{project.pending} pending</Badge>}
          {project.has_quenlor_md ? <Badge tone="ok">configured</Badge> : <Badge tone="neutral">no config</Badge>}
        </div>
      ))}
    </div>
  );
}

interface RepoPanelProps {
  workspace: Workspace;
  repo: string;
  onEdit: (filename: string) => void;
}

function RepoPanel({ workspace, repo, onEdit }: RepoPanelProps) {
  const envFiles = workspace.env_files ?? [];
  return (
    <div className="ws-panel" aria-label="Configuration repository">
      <div className="ws-panel-head">{repo}/</div>
      {Object.entries(workspace.repo_files).map(([name, exists]) => {
        const kind = repoFileKind(name);
        if (!kind) return null;
        return (
          <div key={name} className="ws-line">
            <Icon name={kind.icon} s={14} className={exists ? 'ws-icon-accent' : 'ws-icon-faint'} />
            <span className="ws-line-name ql-mono">{name}</span>
            <span className="ws-line-note">{kind.description}</span>
            {exists ? <EditButton file={name} onEdit={onEdit} /> : <span className="ws-muted">not created</span>}
          </div>
        );
      })}
      {envFiles.length > 0 && (
        <>
          <div className="ws-panel-sub">envs/</div>
          {envFiles.map((name) => (
            <div key={name} className="ws-line">
              <Icon name="key" s={14} style={{ color: envFileColour(name) }} />
              <span className="ws-line-name ql-mono">{name}</span>
              <span className="ws-line-note" />
              <EditButton file={`envs/${name}`} onEdit={onEdit} />
            </div>
          ))}
        </>
      )}
    </div>
  );
}

function EditButton({ file, onEdit }: { file: string; onEdit: (filename: string) => void }) {
  return (
    <button type="button" className="ws-small-button" aria-label={`Edit ${file}`} onClick={() => onEdit(file)}>
      Edit
    </button>
  );
}
