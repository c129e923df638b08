import { useState } from 'react';
import { LOCAL_SERVER_ID, localServer, useServersStore } from '../../../state/serversStore';
import { initialWizard, nextStep, previousStep, type WizardState, type WizardStep } from '../wizardRules';
import { DeployStep } from './DeployStep';
import { DoneStep } from './DoneStep';
import { EnvStep } from './EnvStep';
import { FolderStep } from './FolderStep';
import { GoalStep } from './GoalStep';
import { initializeWorkspace } from './initializeWorkspace';
import { useGeneration } from './useGeneration';
import { WizardProgress } from './WizardProgress';

export type SetWizard = (change: (state: WizardState) => WizardState) => void;

interface WorkspaceWizardProps {
  initialPath: string;
  /** "Close" or "Done" on the last step. */
  onFinish: () => void;
}

/** Adds or initializes a workspace in five steps; what it collects lives only while it is open. */
export function WorkspaceWizard({ initialPath, onFinish }: WorkspaceWizardProps) {
  const [state, setState] = useState(() => {
    const local = useServersStore.getState().servers.find((server) => server.id === LOCAL_SERVER_ID) ?? localServer();
    return initialWizard(initialPath, local);
  });
  const [step, setStep] = useState<WizardStep>('folder');
  const [deployDraft, setDeployDraft] = useState<string | null>(null);
  const [initializing, setInitializing] = useState(false);
  const [initError, setInitError] = useState<string | null>(null);

  // The drafts are kept here rather than in their steps, so going back and forth keeps what they brought.
  const goalDraft = useGeneration('goal', state.path, (content) => setState((s) => ({ ...s, goal: content })));
  const deployGeneration = useGeneration('deploy', state.path, setDeployDraft);
  const envGeneration = useGeneration('envs', state.path, () => undefined);

  const forward = () => setStep(nextStep(step));
  const back = () => setStep(previousStep(step));
  const initialize = async () => {
    setInitializing(true);
    setInitError(await initializeWorkspace(state));
    setInitializing(false);
    setStep('done');
  };

  return (
    <div className="ws-wizard">
      <WizardProgress step={step} />
      {step === 'folder' && <FolderStep state={state} setState={setState} onNext={forward} />}
      {step === 'goal' && (
        <GoalStep state={state} setState={setState} generation={goalDraft} onBack={back} onNext={forward} />
      )}
      {step === 'deploy' && (
        <DeployStep
          state={state}
          setState={setState}
          generation={deployGeneration}
          draft={deployDraft}
          dropDraft={() => setDeployDraft(null)}
          onBack={back}
          onNext={forward}
        />
      )}
      {step === 'envs' && (
        <EnvStep
          state={state}
          setState={setState}
          generation={envGeneration}
          initializing={initializing}
          onBack={back}
          onInitialize={() => void initialize()}
        />
      )}
      {step === 'done' && <DoneStep state={state} error={initError} onFinish={onFinish} />}
    </div>
  );
}
