import { useCallback } from 'react';
import { useNavigate } from 'react-router';
import { useSWRConfig } from 'swr';
import { QUEUE_KEY } from '../api';
import type { Queue } from '../api/types';
import { groupPipeline, selectionFor } from '../domains/sessions';
import { useUIStore } from '../state';
import { steppedItem, type ShortcutCommand } from './shortcuts';

const PIPELINE_SEARCH = 'input[placeholder="grep handoffs…"]';

/** Carries out a shortcut with the same store changes and navigation the screens' own controls make. */
export function useShortcutRunner(showShortcuts: () => void) {
  const navigate = useNavigate();
  const { cache } = useSWRConfig();

  return useCallback(
    (command: ShortcutCommand) => {
      const ui = useUIStore.getState();
      switch (command.type) {
        case 'go':
          navigate(command.path);
          return;
        case 'focusSearch':
          ui.setLeftCollapsed(false);
          navigate('/command');
          // The pipeline may only now be drawn.
          requestAnimationFrame(() => document.querySelector<HTMLInputElement>(PIPELINE_SEARCH)?.focus());
          return;
        case 'nextItem':
        case 'previousItem': {
          const queue = (cache.get(QUEUE_KEY)?.data as Queue | undefined)?.items ?? [];
          const shown = groupPipeline(queue, '', ui.statusFilter).flatMap((project) =>
            project.services.flatMap((service) => service.items),
          );
          const selected = shown.find((item) => item.id === ui.selectedHandoff);
          const next = steppedItem(shown, selected, command.type === 'nextItem' ? 1 : -1);
          if (next) useUIStore.setState(selectionFor(next));
          navigate('/command');
          return;
        }
        case 'togglePipeline':
          ui.setLeftCollapsed(!ui.leftCollapsed);
          return;
        case 'toggleContext':
          ui.setRightCollapsed(!ui.rightCollapsed);
          return;
        case 'showShortcuts':
          showShortcuts();
          return;
      }
    },
    [cache, navigate, showShortcuts],
  );
}
