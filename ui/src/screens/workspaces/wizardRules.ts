import type { DeployChoice, DeployTarget, FolderScan } from '../../api';

// The workspace wizard's state and rules, kept free of React so each can be checked on its own.

export const STEPS = ['folder', 'goal', 'deploy', 'envs', 'done'] as const;
export type WizardStep = (typeof STEPS)[number];
/** The steps drawn as dots and counted in "Step n of 4"; the done step is not one of them. */
export const COUNTED_STEPS = STEPS.length - 1;

export function nextStep(step: WizardStep): WizardStep {
  return STEPS[Math.min(STEPS.indexOf(step) + 1, STEPS.length - 1)] ?? step;
}

export function previousStep(step: WizardStep): WizardStep {
  return STEPS[Math.max(STEPS.indexOf(step) - 1, 0)] ?? step;
}

export function stepCaption(step: WizardStep): string {
  return step === 'done' ? 'Complete' : `Step ${STEPS.indexOf(step) + 1} of ${COUNTED_STEPS}`;
}

/** The colour of dot `index` while `step` is shown: done steps, the current one, the ones to come. */
export function dotColour(index: number, step: WizardStep): string {
  const current = STEPS.indexOf(step);
  if (index < current) return 'var(--ok)';
  return index === current ? 'var(--accent)' : 'var(--border-2)';
}

export interface WizardState {
  serverId: string;
  serverUrl: string;
  path: string;
  scan: FolderScan | null;
  goal: string;
  milestones: string[];
  deploy: DeployChoice;
  envVars: Record<string, string>;
}

export const NO_DEPLOY: DeployChoice = { target: 'none', run_command: '', custom_instructions: '' };

export function initialWizard(path: string, server: { id: string; url: string }): WizardState {
  return {
    serverId: server.id,
    serverUrl: server.url,
    path,
    scan: null,
    goal: '',
    milestones: [],
    deploy: NO_DEPLOY,
    envVars: {},
  };
}

/** A scan belongs to one path on one server: changing either drops it. */
export function withPath(state: WizardState, path: string): WizardState {
  return { ...state, path, scan: null };
}

export function withServer(state: WizardState, server: { id: string; url: string }): WizardState {
  return { ...state, serverId: server.id, serverUrl: server.url, scan: null };
}

/** The milestones with the trimmed text appended; blank text adds nothing. */
export function addMilestone(milestones: string[], text: string): string[] {
  const trimmed = text.trim();
  return trimmed ? [...milestones, trimmed] : milestones;
}

/** A variable's name as stored: trimmed and upper case. */
export function variableName(typed: string): string {
  return typed.trim().toUpperCase();
}

/** The variables with one added under its stored name, replacing one of the same name; a blank name adds nothing. */
export function addVariable(vars: Record<string, string>, typedName: string, value: string): Record<string, string> {
  const name = variableName(typedName);
  return name ? { ...vars, [name]: value } : vars;
}

/**
 * "owner/name" of a git remote in SSH (`git@host:owner/name.git`) or HTTPS (`https://host/owner/name`) form: the
 * last two path segments, the name cut at its first dot; "remote" when there is no remote.
 */
export function repositoryOf(remoteUrl: string): string {
  if (!remoteUrl.trim()) return 'remote';
  const segments = remoteUrl.trim().split(/[/:]/).filter(Boolean);
  const owner = segments.at(-2) ?? '';
  const name = (segments.at(-1) ?? '').split('.')[0] ?? '';
  return owner ? `${owner}/${name}` : name;
}

export interface DeployOption {
  target: DeployTarget;
  icon: string;
  label: string;
  description: string;
}

/** The deploy choices for a scanned folder; pushing is offered only for a git repository. */
export function deployOptions(scan: FolderScan | null): DeployOption[] {
  const options: DeployOption[] = [
    { target: 'none', icon: 'x', label: 'Nothing', description: 'Code only — agents just write code' },
    {
      target: 'run_in_place',
      icon: 'bolt',
      label: 'Run in place',
      description: 'Run on the machine where the code lives',
    },
  ];
  if (scan?.git.is_git) {
    const repository = repositoryOf(scan.git.remote_url);
    options.push({
      target: 'push',
      icon: 'git',
      label: 'Push to deploy',
      description: `Push to ${repository} — CI/CD handles the rest`,
    });
  }
  options.push({ target: 'custom', icon: 'file', label: 'Custom', description: 'Write your own deploy instructions' });
  return options;
}

/** Choosing a target; running in place starts from the first run method found when no command is set. */
export function chooseTarget(deploy: DeployChoice, target: DeployTarget, scan: FolderScan | null): DeployChoice {
  const first = scan?.run_methods[0];
  if (target === 'run_in_place' && first && !deploy.run_command)
    return { ...deploy, target, run_command: first.command };
  return { ...deploy, target };
}

/** A drafted DEPLOY.md taken over as the custom instructions. */
export function takeDraft(deploy: DeployChoice, draft: string): DeployChoice {
  return { ...deploy, target: 'custom', custom_instructions: draft };
}

/** Which requests follow a successful init. */
export function followUps(state: WizardState): { goal: boolean; deploy: boolean; env: boolean } {
  return {
    goal: state.goal.trim() !== '',
    deploy: state.deploy.target !== 'none',
    env: Object.keys(state.envVars).length > 0,
  };
}

/** The done step's check list, in order. */
export function doneLines(state: WizardState): string[] {
  const lines: string[] = [];
  const projects = state.scan?.services.length ?? 0;
  const variables = Object.keys(state.envVars).length;
  if (projects > 0) lines.push(`${projects} project(s) scaffolded`);
  if (followUps(state).goal) lines.push('GOAL.md created');
  if (state.deploy.target === 'push') lines.push('Push to deploy configured');
  if (state.deploy.target !== 'none') lines.push(`Deploy: ${state.deploy.target}`);
  if (variables > 0) lines.push(`${variables} env var(s) saved`);
  return lines;
}

/** An exception's message, or the fallback when it has none. */
export function failureText(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}
