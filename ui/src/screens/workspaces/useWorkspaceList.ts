import { useCallback, useEffect, useRef, useState } from 'react';
import { getWorkspaces, type Workspace } from '../../api';
import { asWorkspaceList } from './workspaceListRules';

/** The service's workspaces, loaded on mount and on `reload`; a failed load or an odd answer keeps the last list. */
export function useWorkspaceList() {
  const [workspaces, setWorkspaces] = useState<Workspace[]>([]);
  const mounted = useRef(true);

  const reload = useCallback(async () => {
    try {
      const list = asWorkspaceList(await getWorkspaces());
      if (list && mounted.current) setWorkspaces(list);
    } catch {
      // The list on screen stays; the next reload tries again.
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    void reload();
    return () => {
      mounted.current = false;
    };
  }, [reload]);

  return { workspaces, reload };
}
