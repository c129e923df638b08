import { useState } from 'react';
import { Icon } from '../../../shared';
import { addVariable, type WizardState } from '../wizardRules';
import { ErrorBox, GeneratedNote, StepButtons, StepCard } from './StepCard';
import type { useGeneration } from './useGeneration';
import type { SetWizard } from './WorkspaceWizard';

interface EnvStepProps {
  state: WizardState;
  setState: SetWizard;
  generation: ReturnType<typeof useGeneration>;
  initializing: boolean;
  onBack: () => void;
  onInitialize: () => void;
}

/** Step 4: the workspace's variables; both of its forward buttons initialize the workspace. */
export function EnvStep({ state, setState, generation, initializing, onBack, onInitialize }: EnvStepProps) {
  const [name, setName] = useState('');
  const [value, setValue] = useState('');
  const detected = state.scan?.env_files ?? [];
  const variables = Object.entries(state.envVars);

  const add = () => {
    if (!name.trim()) return;
    setState((s) => ({ ...s, envVars: addVariable(s.envVars, name, value) }));
    setName('');
    setValue('');
  };
  const addOnEnter = (event: { key: string }) => {
    if (event.key === 'Enter') add();
  };

  return (
    <StepCard
      title="Environment Variables"
      subtitle="Secrets and config for the workspace. Stored in the meta-repo's envs/ folder."
      waiting={generation.running ? 'Agent is scanning for environment variables...' : null}
      buttons={<StepButtons onBack={onBack} onNext={onInitialize} nextLabel="Initialize" busy={initializing} />}
    >
      <button type="button" className="ql-button-secondary" onClick={() => void generation.run()}>
        <Icon name="bolt" s={14} />
        {generation.cli !== null ? 'Re-scan with AI' : 'Scan with AI'}
      </button>
      {generation.cli !== null && <GeneratedNote cli={generation.cli} rest=" — env files written to envs/ folder." />}
      <ErrorBox message={generation.error} />
      {detected.length > 0 && <div className="ws-muted ws-gap">Detected: {detected.join(', ')}</div>}

      <div className="ws-field">
        <div className="ws-label">Add variables</div>
        <div className="ws-path-row">
          <input
            className="ql-input ws-variable-name"
            aria-label="Variable name"
            placeholder="KEY"
            value={name}
            onChange={(event) => setName(event.target.value)}
            onKeyDown={addOnEnter}
          />
          <input
            className="ql-input ws-grow"
            aria-label="Variable value"
            placeholder="value (optional)"
            value={value}
            onChange={(event) => setValue(event.target.value)}
            onKeyDown={addOnEnter}
          />
          <button
            type="button"
            className="ql-button-secondary"
            aria-label="Add variable"
            disabled={!name.trim()}
            onClick={add}
          >
            <Icon name="plus" s={14} />
          </button>
        </div>
      </div>
      {variables.length === 0 ? (
        <div className="ws-muted">
          No variables added yet. You can always add them later from the workspace settings.
        </div>
      ) : (
        <div className="ws-panel" aria-label="Variables">
          {variables.map(([key, val]) => (
            <div key={key} className="ws-line">
              <Icon name="key" s={14} className="ws-icon-warn" />
              <span className="ws-line-name ws-mono">{key}</span>
              <span className="ws-line-note ws-mono">{val ? '••••••' : '(empty)'}</span>
              <button
                type="button"
                className="ws-icon-button"
                aria-label={`Remove ${key}`}
                onClick={() =>
                  setState((s) => ({
                    ...s,
                    envVars: Object.fromEntries(Object.entries(s.envVars).filter(([k]) => k !== key)),
                  }))
                }
              >
                <Icon name="x" s={13} />
              </button>
            </div>
          ))}
        </div>
      )}
    </StepCard>
  );
}
