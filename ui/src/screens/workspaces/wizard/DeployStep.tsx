import { Icon, Markdown, moveFocusWithArrows, rovingTabIndex } from '../../../shared';
import { chooseTarget, deployOptions, takeDraft, type WizardState } from '../wizardRules';
import { ErrorBox, GeneratedNote, StepButtons, StepCard } from './StepCard';
import type { useGeneration } from './useGeneration';
import type { SetWizard } from './WorkspaceWizard';

interface DeployStepProps {
  state: WizardState;
  setState: SetWizard;
  generation: ReturnType<typeof useGeneration>;
  /** The drafted DEPLOY.md while it is shown instead of the choices. */
  draft: string | null;
  dropDraft: () => void;
  onBack: () => void;
  onNext: () => void;
}

/** Step 3: what happens after an agent finishes a task. */
export function DeployStep({ state, setState, generation, draft, dropDraft, onBack, onNext }: DeployStepProps) {
  const { deploy, scan } = state;
  const methods = scan?.run_methods ?? [];
  const setDeploy = (change: Partial<WizardState['deploy']>) =>
    setState((s) => ({ ...s, deploy: { ...s.deploy, ...change } }));

  return (
    <StepCard
      title="Deployment"
      subtitle="After an agent finishes a task, what happens next?"
      waiting={generation.running ? 'Agent is analyzing build/deploy config and generating DEPLOY.md...' : null}
      buttons={<StepButtons onBack={onBack} onNext={onNext} />}
    >
      <button type="button" className="ql-button-secondary" onClick={() => void generation.run()}>
        <Icon name="bolt" s={14} />
        Generate with AI
      </button>
      <ErrorBox message={generation.error} />
      {draft !== null ? (
        <>
          <GeneratedNote cli={generation.cli ?? ''} rest=" — review below." />
          <div
            className="ws-preview ws-deploy-preview ql-scroll"
            title="Click to use as custom instructions"
            onClick={() => {
              setState((s) => ({ ...s, deploy: takeDraft(s.deploy, draft) }));
              dropDraft();
            }}
          >
            <Markdown text={draft} />
          </div>
        </>
      ) : (
        <>
          <div
            className="ws-options"
            role="radiogroup"
            aria-label="Deploy target"
            onKeyDown={(event) => moveFocusWithArrows(event, '[role=radio]', 'both', true)}
          >
            {deployOptions(scan).map((option) => (
              <button
                key={option.target}
                type="button"
                role="radio"
                aria-checked={deploy.target === option.target}
                tabIndex={rovingTabIndex(deploy.target === option.target)}
                className="ws-option"
                onClick={() => setState((s) => ({ ...s, deploy: chooseTarget(s.deploy, option.target, s.scan) }))}
              >
                <Icon name={option.icon} s={16} />
                <span>
                  <span className="ws-option-label">{option.label}</span>
                  <span className="ws-option-note">{option.description}</span>
                </span>
              </button>
            ))}
          </div>
          {deploy.target === 'run_in_place' && (
            <div className="ws-field">
              {methods.length > 0 && (
                <>
                  <div className="ws-label">Detected</div>
                  <div className="ws-chips">
                    {methods.map((method) => (
                      <button
                        key={method.type}
                        type="button"
                        className="ws-choice-chip"
                        aria-pressed={deploy.run_command === method.command}
                        onClick={() => setDeploy({ run_command: method.command })}
                      >
                        {method.label}
                        <span className="ws-chip-file">{method.file}</span>
                      </button>
                    ))}
                  </div>
                </>
              )}
              <div className="ws-label">Run command</div>
              <input
                className="ql-input ws-wide-input"
                aria-label="Run command"
                placeholder="docker compose up -d"
                value={deploy.run_command}
                onChange={(event) => setDeploy({ run_command: event.target.value })}
              />
            </div>
          )}
          {deploy.target === 'custom' && (
            <div className="ws-field">
              <div className="ws-label">Deploy instructions</div>
              <textarea
                className="ql-input ws-textarea"
                aria-label="Deploy instructions"
                rows={6}
                placeholder="Describe the deploy process — this goes into DEPLOY.md"
                value={deploy.custom_instructions}
                onChange={(event) => setDeploy({ custom_instructions: event.target.value })}
              />
            </div>
          )}
        </>
      )}
    </StepCard>
  );
}
