import { useState } from 'react';
import { Icon } from '../../../shared';
import { useOpenRouterStore } from '../../../state';
import { AddModelDialog } from './AddModelDialog';
import { movedOnto, toggled, withoutModel } from './modelChain';
import { ModelLabel, TestButton, TestResultText } from './ModelTestControls';
import { useCatalogue } from './useCatalogue';
import { useModelTests } from './useModelTests';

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
    <div className="loc-card" style={{ padding: 0 }}>
      <div style={{ display: 'flex', alignItems: 'center', gap: 10, padding: '12px 14px', borderBottom: '1px solid var(--border)' }}>
        <div style={{ flex: 1 }}>
          <div className="loc-card-title">Model chain</div>
          <div className="loc-muted">Drag to reorder. Vyre tries top → bottom, skips disabled.</div>
        </div>
        <button type="button" className="loc-button" onClick={() => setAdding(true)}>
          <Icon name="plus" s={12} />
          Add
        </button>
      </div>
      {models.length === 0 && (
        <div className="loc-muted" style={{ padding: 14 }}>
          No models. Click <b>Add</b> to browse.
        </div>
      )}
      {models.map((model) => (
        <div
          key={model.id}
          className="loc-row"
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
          style={{
            opacity: dragged === model.id ? 0.4 : model.enabled ? 1 : 0.45,
            background: over === model.id && dragged !== model.id ? 'var(--accent-soft)' : undefined,
            cursor: 'grab',
          }}
        >
          <Icon name="grip" s={13} style={{ color: 'var(--text-4)' }} />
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
          <button type="button" className="loc-link" title="Remove" aria-label="Remove" onClick={() => setModels(withoutModel(models, model.id))}>
            <Icon name="x" s={13} style={{ color: 'var(--text-3)' }} />
          </button>
        </div>
      ))}
      {adding && <AddModelDialog tests={tests} loadCatalogue={loadCatalogue} onClose={() => setAdding(false)} />}
    </div>
  );
}
