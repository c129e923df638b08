import { useEffect, useMemo, useState } from 'react';
import { checkServerHealth, serverBase } from '../../api';
import {
  getAppVersion,
  inventoryListLocations,
  inventoryUpsertLocation,
  isDesktopShell,
  type LocationRow,
} from '../../native';
import type { ServerEntry } from '../../state';
import { probedRow, type Probe } from './fleetRules';

const PROBE_TIMEOUT_MS = 4000;

async function probe(server: ServerEntry): Promise<Probe> {
  const base = await serverBase(server).catch(() => null);
  const report = base === null ? null : await checkServerHealth(base, PROBE_TIMEOUT_MS).catch(() => null);
  return report?.status === 'ok'
    ? {
        online: true,
        version: typeof report.version === 'string' ? report.version : '',
        identity: report.identity ?? '',
      }
    : { online: false };
}

export interface FleetSurvey {
  /** The version a run installs: this program's own; empty outside the desktop app. */
  targetVersion: string;
  rows: LocationRow[];
}

/** Probes every saved server at once, writes what it found into the inventory, then reads the inventory back. */
async function survey(servers: readonly ServerEntry[]): Promise<FleetSurvey> {
  if (!isDesktopShell) return { targetVersion: '', rows: [] };
  const targetVersion = await getAppVersion().catch(() => '');
  await Promise.all(
    servers.map(async (server) => {
      const found = await probe(server);
      await inventoryUpsertLocation(probedRow(server, found, new Date())).catch(() => null);
    }),
  );
  return { targetVersion, rows: await inventoryListLocations().catch(() => []) };
}

/**
 * The fleet as last surveyed. A survey runs when the dialog opens, when a saved server is added, removed or edited,
 * and when `again` is called (after a run): status changes of the list do not start one, so an unreachable server
 * costs its time limit once per survey.
 */
export function useFleetSurvey(servers: readonly ServerEntry[]): { survey: FleetSurvey | null; again: () => void } {
  const listKey = JSON.stringify(
    servers.map(({ id, name, url, ssh_host, is_local, through_ssh }) => [
      id,
      name,
      url,
      ssh_host,
      is_local,
      through_ssh,
    ]),
  );
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the list is surveyed again only when its key changes
  const surveyed = useMemo(() => servers, [listKey]);
  const [result, setResult] = useState<FleetSurvey | null>(null);
  const [round, setRound] = useState(0);
  useEffect(() => {
    let current = true;
    void survey(surveyed).then((found) => current && setResult(found));
    return () => {
      current = false;
    };
  }, [surveyed, round]);
  return { survey: result, again: () => setRound((count) => count + 1) };
}
