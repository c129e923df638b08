import { useState } from 'react';
import { Icon } from '../../../shared';
import { useOpenRouterStore } from '../../../state';
import { AddModelDialog } from './AddModelDialog';
import { movedOnto, toggled, withoutModel } from './modelChain';
import { ModelLabel, TestButton, TestResultText } from './ModelTestControls';
import { useCatalogue } from './useCatalogue';
import { useModelTests } from './useModelTests';
import './openRouter.css';

/** A chain row's classes: faded while dragged or switched off, tinted while another row is dragged over it. */
function chainRowClass(dragged: boolean, dropTarget: boolean, enabled: boolean): string {
  let classes = 'loc-row open-router-chain-row';
  if (dragged) classes += ' is-dragged';
  else if (!enabled) classes += ' is-off';
  if (dropTarget) classes += ' is-drop-target';
  return classes;
}

/** "Hand-pick": the user's own chain, reordered by drag and drop, each model switchable and removable. */
export function HandpickedChain() {
  const models = useOpenRouterStore((store) => store.models);
  const setModels = useOpenRouterStore((store) => store.setModels);
  const tests = useModelTests();
  const loadCatalogue = useCatalogue();
  const [dragged, setDragged] = useState<string | null>(null);
  const [over, setOver] = useState<string | null>(null);
  const [adding, setAdding] = useState(false);

  const endDrag = () => {
    setDragged(null);
    setOver(null);
  };

  return (
    <div className="loc-card loc-card-flush">
      <div className="open-router-list-header">
        <div className="open-router-list-heading">
          <div className="loc-card-title">Model chain</div>
          <div className="loc-muted">Drag to reorder. Vyre tries top → bottom, skips disabled.</div>
        </div>
        <button type="button" className="loc-button" onClick={() => setAdding(true)}>
          <Icon name="plus" s={12} />
          Add
        </button>
      </div>
      {models.length === 0 && (
        <div className="loc-muted open-router-note">
          No models. Click <b>Add</b> to browse.
        </div>
      )}
      {models.map((model) => (
        <div
          key={model.id}
          className={chainRowClass(model.id === dragged, model.id === over && dragged !== model.id, model.enabled)}
          data-testid="chain-row"
          draggable
          onDragStart={(event) => {
            event.dataTransfer.effectAllowed = 'move';
            event.dataTransfer.setData('text/plain', model.id);
            setDragged(model.id);
          }}
          onDragOver={(event) => {
            if (!dragged) return;
            event.preventDefault();
            setOver(model.id);
          }}
          onDragLeave={() => setOver((current) => (current === model.id ? null : current))}
          onDrop={(event) => {
            event.preventDefault();
            if (dragged) {
              const moved = movedOnto(models, dragged, model.id);
              if (moved !== models) setModels([...moved]);
            }
            endDrag();
          }}
          onDragEnd={endDrag}
        >
          <Icon name="grip" s={13} className="open-router-grip" />
          <ModelLabel model={model} />
          <TestResultText tests={tests} modelId={model.id} />
          <TestButton tests={tests} modelId={model.id} />
          <button
            type="button"
            role="switch"
            aria-checked={model.enabled}
            aria-label={`Use ${model.name}`}
            className={model.enabled ? 'loc-mini-toggle on' : 'loc-mini-toggle'}
            onClick={() => setModels(toggled(models, model.id))}
          />
          <button
            type="button"
            className="loc-link"
            title="Remove"
            aria-label="Remove"
            onClick={() => setModels(withoutModel(models, model.id))}
          >
            <Icon name="x" s={13} className="loc-icon-dim" />
          </button>
        </div>
      ))}
      {adding && <AddModelDialog tests={tests} loadCatalogue={loadCatalogue} onClose={() => setAdding(false)} />}
    </div>
  );
}
