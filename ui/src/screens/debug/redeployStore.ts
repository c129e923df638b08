import { create } from 'zustand';
import { modeRoute } from '../../api';
import { getMode, installServiceLocal, installServiceRemote } from '../../native';
import { appRootOf, deployFailed, deployPassed, type Target } from './debugRules';

interface RedeployState {
  running: boolean;
  /** The last redeploy's result text, kept for the life of the page. */
  result: string | null;
  redeploy: (target: Target) => Promise<void>;
}

/** A connection mode reached through SSH keeps its service on the server's loopback when redeployed. */
const reachedThroughSsh = async (): Promise<boolean> => modeRoute(await getMode().catch(() => null)) !== null;

export const useRedeployStore = create<RedeployState>()((set, get) => ({
  running: false,
  result: null,
  redeploy: async ({ remote, host, slug }) => {
    if (get().running) return;
    set({ running: true });
    try {
      const output = remote
        ? await installServiceRemote(host, appRootOf(slug), await reachedThroughSsh())
        : await installServiceLocal(appRootOf(slug));
      set({ result: deployPassed(output) });
    } catch (error) {
      set({ result: deployFailed(error) });
    } finally {
      set({ running: false });
    }
  },
}));
