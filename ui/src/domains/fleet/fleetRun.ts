import {
  getIdentity,
  installServiceLocal,
  installServiceRemote,
  inventorySetUpdateStatus,
  isDesktopShell,
} from '../../native';
import type { ServerEntry } from '../../state';
import { appRootOf, failureLog, NOT_IN_DESKTOP_APP, type TargetRun } from './fleetRules';

async function install(target: ServerEntry, appRoot: string): Promise<string> {
  if (!isDesktopShell) throw new Error(NOT_IN_DESKTOP_APP);
  // A server reached through SSH keeps its service on its loopback.
  return target.is_local
    ? installServiceLocal(appRoot)
    : installServiceRemote(target.ssh_host, appRoot, target.through_ssh === true);
}

const ignore = () => null;

/**
 * Updates the targets one after another in the order given, reporting each one's progress; a failed target does
 * not stop the run. Answers every target's last state.
 */
export async function runFleetUpdate(
  targets: readonly ServerEntry[],
  report: (id: string, run: TargetRun) => void,
): Promise<TargetRun[]> {
  for (const target of targets) report(target.id, { status: 'pending', log: '' });
  const appRoot = appRootOf(isDesktopShell ? await getIdentity().catch(() => null) : null);
  const finished: TargetRun[] = [];
  for (const target of targets) {
    report(target.id, { status: 'installing', log: '' });
    if (isDesktopShell) await inventorySetUpdateStatus(target.id, 'updating').catch(ignore);
    let run: TargetRun;
    try {
      run = { status: 'done', log: await install(target, appRoot) };
    } catch (error) {
      run = { status: 'failed', log: failureLog(error) };
    }
    if (isDesktopShell) await inventorySetUpdateStatus(target.id, run.status, new Date().toISOString()).catch(ignore);
    report(target.id, run);
    finished.push(run);
  }
  return finished;
}
