import { QUEUE_KEY } from '../../api';
import type { Queue } from '../../api/types';
import { groupPipeline, selectionFor } from '../../domains/sessions';
import type { Action, ActionRuntime } from '../../shared/actions';
import { useUIStore } from '../../state';

// The command centre's keys. None of them fires while the user types in a field; keys pressed inside an embedded
// terminal never reach the page at all.

const PIPELINE_SEARCH = 'input[placeholder="grep handoffs…"]';

/** The item `step` places after (or before) the selected one in a list; the first (or last) when none is selected. */
export function steppedItem<T>(items: readonly T[], selected: T | undefined, step: 1 | -1): T | undefined {
  if (items.length === 0) return undefined;
  const at = selected === undefined ? -1 : items.indexOf(selected);
  if (at < 0) return step === 1 ? items[0] : items[items.length - 1];
  return items[Math.min(Math.max(at + step, 0), items.length - 1)];
}

/** Selects the next (or previous) handoff as the pipeline shows them, unsearched, and shows the command centre. */
function stepThroughPipeline(runtime: ActionRuntime, step: 1 | -1): void {
  const ui = useUIStore.getState();
  const queue = runtime.readCached<Queue>(QUEUE_KEY)?.items ?? [];
  const shown = groupPipeline(queue, '', ui.statusFilter).flatMap((project) =>
    project.services.flatMap((service) => service.items),
  );
  const selected = shown.find((item) => item.id === ui.selectedHandoff);
  const next = steppedItem(shown, selected, step);
  if (next) useUIStore.setState(selectionFor(next));
  runtime.navigate('/command');
}

const keyAction = (name: string, keys: string, label: string, perform: Action['perform']): Action => ({
  name,
  keys,
  label,
  inPalette: false,
  perform,
});

export const commandKeys: Action[] = [
  keyAction('focus-search', '/', 'Search the pipeline', (runtime) => {
    const ui = useUIStore.getState();
    const search = () => document.querySelector<HTMLInputElement>(PIPELINE_SEARCH);
    // A pipeline in view takes the focus at once, so that keys typed right after the slash land in its search; one
    // that is only now drawn or expanded takes it at the next frame.
    const inView = ui.leftCollapsed ? null : search();
    ui.setLeftCollapsed(false);
    runtime.navigate('/command');
    if (inView) inView.focus();
    else requestAnimationFrame(() => search()?.focus());
  }),
  keyAction('next-item', 'J', 'Next handoff in the pipeline', (runtime) => stepThroughPipeline(runtime, 1)),
  keyAction('previous-item', 'K', 'Previous handoff in the pipeline', (runtime) => stepThroughPipeline(runtime, -1)),
  keyAction('toggle-pipeline', '[', 'Collapse or expand the pipeline', () => {
    const ui = useUIStore.getState();
    ui.setLeftCollapsed(!ui.leftCollapsed);
  }),
  keyAction('toggle-context', ']', 'Collapse or expand the context', () => {
    const ui = useUIStore.getState();
    ui.setRightCollapsed(!ui.rightCollapsed);
  }),
];
