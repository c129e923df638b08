import { useState } from 'react';
import {
  COMMAND_BAR_PROVIDERS_KEY,
  COMMAND_BAR_WORKSPACES_KEY,
  getBase,
  getProjects,
  openTerminal,
  useKeptForPage,
} from '../../api';
import { detectDependencies, detectRemoteDeps, getMode, isDesktopShell } from '../../native';
import { Icon } from '../../shared';
import { useUIStore } from '../../state';
import {
  AUTO_PROVIDER,
  PROVIDER_CATALOGUE,
  barFlags,
  barModeLabel,
  detectionPlan,
  openFailureText,
  openOutcome,
  providersFromDetection,
  workspaceChoices,
  workspaceOrGeneral,
  type ProviderChoice,
} from './commandBarRules';
import { FileUpload } from './FileUpload';
import { ProviderPicker } from './ProviderPicker';
import { WorkspacePicker } from './WorkspacePicker';
import './CommandBar.css';

/** The agent tools installed where terminals run; none when the shell cannot tell. */
async function findProviders(): Promise<ProviderChoice[]> {
  if (!isDesktopShell) return [...PROVIDER_CATALOGUE];
  try {
    const plan = detectionPlan(await getMode());
    const answer: unknown =
      plan.where === 'remote' ? JSON.parse(await detectRemoteDeps(plan.host)) : await detectDependencies();
    return providersFromDetection(answer);
  } catch {
    return [];
  }
}

const NO_PROVIDERS: ProviderChoice[] = [];
const GENERAL_ONLY = workspaceChoices([]);

async function findWorkspaces(): Promise<string[]> {
  try {
    return workspaceChoices((await getProjects()).map((project) => project.name));
  } catch {
    return workspaceChoices([]);
  }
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

/**
 * The row under the chat and terminal strip: the workspace and provider to open a terminal for, the button that
 * opens it, the upload into the shown terminal, and what the bar drives right now.
 */
export function CommandBar() {
  const chatWorkspace = useUIStore((state) => state.chatWorkspace);
  const chatModel = useUIStore((state) => state.chatModel);
  const terminals = useUIStore((state) => state.terminals);
  const flags = barFlags(chatWorkspace, chatModel, terminals);

  // Found once for the page, so that coming back to the chat shows the last lists at once; opening a menu looks again.
  const providers = useKeptForPage(COMMAND_BAR_PROVIDERS_KEY, findProviders);
  const workspaces = useKeptForPage(COMMAND_BAR_WORKSPACES_KEY, findWorkspaces);

  const opening = useTerminalOpening();

  return (
    <div className="command-bar">
      <WorkspacePicker
        workspaces={workspaces.value ?? GENERAL_ONLY}
        general={flags.general}
        onOpen={workspaces.refresh}
      />
      <ProviderPicker providers={providers.value ?? NO_PROVIDERS} auto={flags.auto} onOpen={providers.refresh} />
      {!flags.chatMode && !flags.alreadyOpen && (
        <button
          type="button"
          className="command-bar-open"
          disabled={opening.busy}
          onClick={() => void opening.open(workspaceOrGeneral(chatWorkspace), flags.auto ? AUTO_PROVIDER : chatModel)}
        >
          <Icon name="command" s={13} />
          {opening.busy ? 'Opening...' : 'Open Terminal'}
        </button>
      )}
      {opening.error && (
        <span role="alert" className="command-bar-error">
          {opening.error}
        </span>
      )}
      <FileUpload available={flags.anyOpen} />
      <span className="command-bar-mode">{barModeLabel(flags)}</span>
    </div>
  );
}
