import { useCallback, useEffect, useRef, useState, type ChangeEvent, type ReactNode, type RefObject } from 'react';
import { getBase, getProjects, openTerminal, typeIntoTerminal, uploadFile } from '../../api';
import { detectDependencies, detectRemoteDeps, getMode, isDesktopShell } from '../../native';
import { Icon } from '../../shared';
import { useUIStore } from '../../state';
import {
  AUTO_PROVIDER,
  GENERAL_WORKSPACE,
  PROVIDER_CATALOGUE,
  UPLOAD_ACCEPT,
  UPLOAD_NOTE_MS,
  barFlags,
  barModeLabel,
  detectionPlan,
  filterWorkspaces,
  openFailureText,
  openOutcome,
  providerButtonLabel,
  providersFromDetection,
  uploadTarget,
  workspaceChoices,
  workspaceLabel,
  workspaceOrGeneral,
  type ProviderChoice,
} from './commandBarRules';

/** The agent tools installed where terminals run; none when the shell cannot tell. */
async function findProviders(): Promise<ProviderChoice[]> {
  if (!isDesktopShell) return [...PROVIDER_CATALOGUE];
  try {
    const plan = detectionPlan(await getMode());
    const answer: unknown = plan.where === 'remote' ? JSON.parse(await detectRemoteDeps(plan.host)) : await detectDependencies();
    return providersFromDetection(answer);
  } catch {
    return [];
  }
}

async function findWorkspaces(): Promise<string[]> {
  try {
    return workspaceChoices((await getProjects()).map((project) => project.name));
  } catch {
    return workspaceChoices([]);
  }
}

/** Calls `onOutside` for a mouse press outside `area` while `active`. */
function useOutsidePress(area: RefObject<HTMLElement | null>, active: boolean, onOutside: () => void) {
  useEffect(() => {
    if (!active) return;
    const onPress = (event: MouseEvent) => {
      if (!area.current?.contains(event.target as Node)) onOutside();
    };
    document.addEventListener('mousedown', onPress);
    return () => document.removeEventListener('mousedown', onPress);
  }, [area, active, onOutside]);
}

function MenuItem({ icon, iconClass, current, onChoose, children }: {
  icon: string;
  iconClass?: string;
  current: boolean;
  onChoose: () => void;
  children: ReactNode;
}) {
  return (
    <button type="button" role="menuitemradio" aria-checked={current} className={`bar-item${current ? ' current' : ''}`} onClick={onChoose}>
      <Icon name={icon} s={13} className={iconClass} />
      <span className="bar-item-name">{children}</span>
      {current && <Icon name="check" s={12} />}
    </button>
  );
}

function WorkspacePicker({ workspaces, general }: { workspaces: string[]; general: boolean }) {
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
    <div className="bar-picker" ref={area}>
      <button type="button" className="bar-button" aria-haspopup="menu" aria-expanded={open} onClick={() => (open ? close() : setOpen(true))}>
        <Icon name={general ? 'bolt' : 'cube'} s={13} />
        <span>{general ? 'General' : chatWorkspace}</span>
        <Icon name="chevD" s={12} />
      </button>
      {open && (
        <div className="bar-menu bar-workspaces">
          <input
            className="bar-search"
            placeholder="Search..."
            aria-label="Search workspaces"
            value={search}
            autoFocus
            onChange={(event) => setSearch(event.target.value)}
          />
          <div role="menu" aria-label="Workspaces" className="bar-menu-list">
            {filterWorkspaces(workspaces, search).map((workspace) => (
              <MenuItem
                key={workspace}
                icon={workspace === GENERAL_WORKSPACE ? 'bolt' : 'cube'}
                iconClass={workspace === GENERAL_WORKSPACE ? undefined : 'bar-project-icon'}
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
        </div>
      )}
    </div>
  );
}

function ProviderPicker({ providers, auto }: { providers: ProviderChoice[]; auto: boolean }) {
  const chatModel = useUIStore((state) => state.chatModel);
  const setChatModel = useUIStore((state) => state.setChatModel);
  const [open, setOpen] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useOutsidePress(area, open, close);

  const choose = (model: string) => {
    setChatModel(model);
    close();
  };
  return (
    <div className="bar-picker" ref={area}>
      <button type="button" className="bar-button" aria-haspopup="menu" aria-expanded={open} onClick={() => setOpen(!open)}>
        <Icon name="bolt" s={13} />
        <span>{providerButtonLabel(chatModel, providers)}</span>
        <Icon name="chevD" s={12} />
      </button>
      {open && (
        <div role="menu" aria-label="Providers" className="bar-menu bar-providers">
          <MenuItem icon="bolt" current={auto} onChoose={() => choose(AUTO_PROVIDER)}>
            Auto
          </MenuItem>
          {providers.map((provider) => (
            <MenuItem key={provider.id} icon="command" current={!auto && provider.id === chatModel} onChoose={() => choose(provider.id)}>
              {provider.name}
            </MenuItem>
          ))}
        </div>
      )}
    </div>
  );
}

/** Opening a terminal for the chosen pair: busy while the request runs, and its error until the next attempt. */
function useTerminalOpening() {
  const recordTerminal = useUIStore((state) => state.openTerminal);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');

  const open = async (workspace: string, provider: string) => {
    setBusy(true);
    setError('');
    try {
      const outcome = openOutcome(await openTerminal(workspace, provider));
      if (outcome.kind === 'error') setError(outcome.text);
      if (outcome.kind === 'opened') recordTerminal(outcome.key, outcome.entry);
    } catch (failure) {
      setError(openFailureText(await getBase(), failure));
    } finally {
      setBusy(false);
    }
  };
  return { busy, error, open };
}

type UploadNote = { text: string; ok: boolean };

/** Uploading a chosen file and typing its stored path into the target terminal, with a short-lived note. */
function useFileUpload() {
  const [uploading, setUploading] = useState(false);
  const [note, setNote] = useState<UploadNote | null>(null);
  const noteTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(noteTimer.current), []);

  const showNote = (shown: UploadNote) => {
    clearTimeout(noteTimer.current);
    setNote(shown);
    noteTimer.current = setTimeout(() => setNote(null), UPLOAD_NOTE_MS);
  };

  const upload = async (file: File) => {
    setUploading(true);
    let shown: UploadNote = { text: 'Upload failed', ok: false };
    try {
      const { path } = await uploadFile(file);
      const { terminals, activeTerminal } = useUIStore.getState();
      const target = uploadTarget(terminals, activeTerminal);
      if (path && target !== null) {
        await typeIntoTerminal(target, path);
        shown = { text: file.name, ok: true };
      }
    } catch {
      // Any failure reads as the failed upload already chosen.
    }
    setUploading(false);
    showNote(shown);
  };
  return { uploading, note, upload };
}

/**
 * The row under the chat and terminal strip: the workspace and provider to open a terminal for, the button that
 * opens it, the upload into the shown terminal, and what the bar drives right now.
 */
export function CommandBar() {
  const chatWorkspace = useUIStore((state) => state.chatWorkspace);
  const chatModel = useUIStore((state) => state.chatModel);
  const terminals = useUIStore((state) => state.terminals);
  const flags = barFlags(chatWorkspace, chatModel, terminals);

  const [providers, setProviders] = useState<ProviderChoice[]>([]);
  const [workspaces, setWorkspaces] = useState<string[]>(() => workspaceChoices([]));
  useEffect(() => {
    let current = true;
    void findProviders().then((found) => current && setProviders(found));
    void findWorkspaces().then((found) => current && setWorkspaces(found));
    return () => {
      current = false;
    };
  }, []);

  const opening = useTerminalOpening();
  const { uploading, note, upload } = useFileUpload();
  const fileInput = useRef<HTMLInputElement>(null);
  const onFileChosen = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Cleared at once, so choosing the same file again is still a change.
    event.target.value = '';
    if (file) void upload(file);
  };

  return (
    <div className="bar">
      <WorkspacePicker workspaces={workspaces} general={flags.general} />
      <ProviderPicker providers={providers} auto={flags.auto} />
      {!flags.chatMode && !flags.alreadyOpen && (
        <button
          type="button"
          className="bar-open"
          disabled={opening.busy}
          onClick={() => void opening.open(workspaceOrGeneral(chatWorkspace), flags.auto ? AUTO_PROVIDER : chatModel)}
        >
          <Icon name="command" s={13} />
          {opening.busy ? 'Opening...' : 'Open Terminal'}
        </button>
      )}
      {opening.error && (
        <span role="alert" className="bar-error">
          {opening.error}
        </span>
      )}
      {flags.anyOpen && (
        <>
          <button
            type="button"
            className="bar-button"
            title="Upload file to active terminal"
            disabled={uploading}
            onClick={() => fileInput.current?.click()}
          >
            <Icon name="paperclip" s={13} />
            {uploading ? '...' : 'Upload'}
          </button>
          <input ref={fileInput} type="file" accept={UPLOAD_ACCEPT} hidden onChange={onFileChosen} />
        </>
      )}
      {note && (
        <span role="status" className={`bar-note ${note.ok ? 'ok' : 'bad'}`}>
          {note.text}
        </span>
      )}
      <span className="bar-mode">{barModeLabel(flags)}</span>
    </div>
  );
}
