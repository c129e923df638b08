// The setup wizard's steps and the background-service step's status, kept free of React so every transition
// can be checked on its own.

export const STEPS = ['welcome', 'service', 'ready'] as const;
export type Step = (typeof STEPS)[number];

/** Where the installer puts the service, expanded by the shell. */
export const APP_ROOT = '~/.quenlorvyre';
/** The only target this screen sets up; remote machines are added elsewhere. */
export const THIS_MACHINE = 'this machine';
export const HEALTH_FAILED_AFTER_INSTALL = 'Health check failed after install.';

/** The step after `index`, staying on the last one. */
export function forward(index: number): number {
  return Math.min(index + 1, STEPS.length - 1);
}

/** The step before `index`, staying on the first one. */
export function back(index: number): number {
  return Math.max(index - 1, 0);
}

export type ServiceStatus = 'checking' | 'running' | 'not_running' | 'installing' | 'error';

export interface ServiceState {
  status: ServiceStatus;
  /** The installer's output or error, shown under the status. */
  log: string;
  /** The machine being set up, once known. */
  target: string | null;
}

/**
 * The status when the step is shown. Inside the desktop shell this machine is checked first; a page outside the
 * shell cannot install anything and talks to whatever service serves it, so it counts as running.
 */
export function serviceAtStart(inDesktopShell: boolean): ServiceState {
  return inDesktopShell
    ? { status: 'checking', log: '', target: THIS_MACHINE }
    : { status: 'running', log: '', target: null };
}

export type ServiceEvent =
  /** The first health check answered (`answered`) or not. */
  | { type: 'checked'; answered: boolean }
  | { type: 'install_started' }
  | { type: 'install_output'; output: string }
  /** The health check that follows a successful install. */
  | { type: 'health_after_install'; answered: boolean }
  | { type: 'install_failed'; error: unknown };

/** What the log shows for a failed install: the error itself when it is text, else its message. */
export function installErrorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (typeof error === 'object' && error !== null) {
    const message = (error as { message?: unknown }).message;
    if (typeof message === 'string' && message) return message;
  }
  return 'Install failed';
}

function appendLine(log: string, line: string): string {
  return log ? `${log}\n${line}` : line;
}

export function serviceReducer(state: ServiceState, event: ServiceEvent): ServiceState {
  switch (event.type) {
    case 'checked':
      return { ...state, status: event.answered ? 'running' : 'not_running' };
    case 'install_started':
      return { ...state, status: 'installing', log: '' };
    case 'install_output':
      return { ...state, log: event.output };
    case 'health_after_install':
      return event.answered
        ? { ...state, status: 'running' }
        : { ...state, status: 'error', log: appendLine(state.log, HEALTH_FAILED_AFTER_INSTALL) };
    case 'install_failed':
      return { ...state, status: 'error', log: installErrorText(event.error) };
  }
}
