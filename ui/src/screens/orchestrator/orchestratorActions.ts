import { runOrchestratorCycle, setOrchestratorEnabled } from '../../api';
import type { Action } from '../../shared/actions';

/** Whether the orchestrator runs; unknown offers both switches. */
export interface OrchestratorContext {
  orchestratorEnabled: boolean | null;
}

const NO_ANSWER = 'The orchestrator did not answer';

const switchAction = (enabled: boolean): Action<OrchestratorContext> => ({
  name: enabled ? 'orchestrator-on' : 'orchestrator-off',
  label: enabled ? 'Switch the orchestrator on' : 'Switch the orchestrator off',
  detail: 'Orchestrator',
  predicate: ({ orchestratorEnabled }) => orchestratorEnabled !== enabled,
  perform: (runtime) => {
    setOrchestratorEnabled(enabled).then(
      () => runtime.notify(enabled ? 'Orchestrator on' : 'Orchestrator off'),
      () => runtime.notify(NO_ANSWER),
    );
  },
});

export const orchestratorActions: Action<OrchestratorContext>[] = [
  {
    name: 'run-cycle',
    label: 'Run a cycle',
    detail: 'Orchestrator',
    perform: (runtime) => {
      runOrchestratorCycle().then(
        () => runtime.notify('Cycle started'),
        () => runtime.notify(NO_ANSWER),
      );
    },
  },
  switchAction(true),
  switchAction(false),
];
