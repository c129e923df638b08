import { useState } from 'react';
import { Icon, Markdown } from '../../../shared';
import { addMilestone, type WizardState } from '../wizardRules';
import { ErrorBox, GeneratedNote, StepButtons, StepCard } from './StepCard';
import type { useGeneration } from './useGeneration';
import type { SetWizard } from './WorkspaceWizard';

interface GoalStepProps {
  state: WizardState;
  setState: SetWizard;
  generation: ReturnType<typeof useGeneration>;
  onBack: () => void;
  onNext: () => void;
}

/** Step 2: what the project is, typed or drafted by an agent, with optional milestones. */
export function GoalStep({ state, setState, generation, onBack, onNext }: GoalStepProps) {
  const [editing, setEditing] = useState(false);
  const [milestone, setMilestone] = useState('');
  const generated = generation.cli !== null;
  const previewing = !editing && state.goal !== '';

  // A fresh draft is shown rendered; after a failure the field stays as it was.
  const generate = async () => {
    if (await generation.run()) setEditing(false);
  };
  const add = () => {
    setState((s) => ({ ...s, milestones: addMilestone(s.milestones, milestone) }));
    setMilestone('');
  };

  return (
    <StepCard
      title="What's this project?"
      subtitle="Describe the project, or let an AI agent read the codebase and generate it."
      waiting={generation.running ? 'Agent is reading the codebase and generating GOAL.md...' : null}
      buttons={<StepButtons onBack={onBack} onNext={onNext} nextDisabled={!state.goal.trim()} />}
    >
      <button type="button" className="ql-button-secondary" onClick={() => void generate()}>
        <Icon name="bolt" s={14} />
        Generate with AI
      </button>
      {generated && <GeneratedNote cli={generation.cli ?? ''} rest=" — review below and edit if needed." />}
      <ErrorBox message={generation.error} />

      <div className="ws-field">
        <div className="ws-label-row">
          <span className="ws-label">{generated ? 'GOAL.md' : 'Description'}</span>
          {state.goal !== '' && (
            <button type="button" className="ws-small-button" onClick={() => setEditing(!editing)}>
              {editing ? 'Preview' : 'Edit'}
            </button>
          )}
        </div>
        {previewing ? (
          <div className="ws-preview ws-goal-preview ql-scroll" title="Click to edit" onClick={() => setEditing(true)}>
            <Markdown text={state.goal} />
          </div>
        ) : (
          <textarea
            className="ql-input ws-textarea"
            aria-label={generated ? 'GOAL.md' : 'Description'}
            rows={generated ? 12 : 4}
            placeholder="A SaaS platform for managing restaurant orders. Built with FastAPI + Next.js. Currently in MVP phase."
            value={state.goal}
            onChange={(event) => {
              const goal = event.target.value;
              // Typing into the empty field is editing: the field stays instead of turning into the preview.
              setEditing(true);
              setState((s) => ({ ...s, goal }));
            }}
          />
        )}
      </div>

      {!generated && (
        <div className="ws-field">
          <div className="ws-label">Milestones (optional)</div>
          <div className="ws-path-row">
            <input
              className="ql-input ws-grow"
              aria-label="Milestone"
              placeholder="e.g. MVP ready, Auth working, Deploy pipeline"
              value={milestone}
              onChange={(event) => setMilestone(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === 'Enter') add();
              }}
            />
            <button type="button" className="ql-button-secondary" disabled={!milestone.trim()} onClick={add}>
              Add
            </button>
          </div>
          {state.milestones.map((text, index) => (
            <div key={index} className="ws-line">
              <span className="ws-milestone-mark">M{index + 1}</span>
              <span className="ws-line-name">{text}</span>
              <button
                type="button"
                className="ws-icon-button"
                aria-label={`Remove milestone ${index + 1}`}
                onClick={() => setState((s) => ({ ...s, milestones: s.milestones.filter((_, at) => at !== index) }))}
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
