import { Icon, moveFocusWithArrows, Overlay, rovingTabIndex } from '../../../shared';
import { useOpenRouterStore } from '../../../state';
import { contextLabel, type CatalogueModel, type Shown } from './catalogue';
import { withModel } from './modelChain';
import { TestButton, TestResultText } from './ModelTestControls';
import { useCatalogueListing } from './useCatalogueListing';
import type { ModelTests } from './useModelTests';
import './openRouter.css';

interface AddModelDialogProps {
  tests: ModelTests;
  loadCatalogue: () => Promise<CatalogueModel[]>;
  onClose: () => void;
}

/** Browses OpenRouter's models, free ones first by family and context, and adds them to the chain. */
export function AddModelDialog({ tests, loadCatalogue, onClose }: AddModelDialogProps) {
  const models = useOpenRouterStore((store) => store.models);
  const setModels = useOpenRouterStore((store) => store.setModels);
  const { shown, showFree, showAll, filter, setFilter, listed } = useCatalogueListing(loadCatalogue);
  const inChain = new Set(models.map((model) => model.id));

  return (
    <Overlay label="Add model" onDismiss={onClose}>
      <div className="loc-card add-model-dialog">
        <div className="add-model-header">
          <div className="loc-card-title add-model-title">Add model</div>
          <button type="button" className="loc-link" aria-label="Close" onClick={onClose}>
            <Icon name="x" s={14} className="loc-icon-dim" />
          </button>
        </div>
        <div className="add-model-controls">
          <input
            className="loc-input add-model-filter"
            placeholder="Filter models..."
            aria-label="Filter models"
            autoFocus
            value={filter}
            onChange={(event) => setFilter(event.target.value)}
          />
          <ShownSwitch shown={shown} onFree={showFree} onAll={showAll} />
        </div>
        <div className="ql-scroll add-model-list">
          {listed === null ? (
            <div className="loc-muted open-router-note">Loading models...</div>
          ) : (
            listed.map((model) => (
              <CatalogueRow
                key={model.id}
                model={model}
                tests={tests}
                added={inChain.has(model.id)}
                onAdd={() => setModels([...withModel(models, model)])}
              />
            ))
          )}
        </div>
      </div>
    </Overlay>
  );
}

/** "Free" or "All": which part of the listing the dialog shows. */
function ShownSwitch({ shown, onFree, onAll }: { shown: Shown; onFree: () => void; onAll: () => void }) {
  return (
    <div
      role="radiogroup"
      aria-label="Models shown"
      className="add-model-shown"
      onKeyDown={(event) => moveFocusWithArrows(event, '[role=radio]', 'both', true)}
    >
      {(['free', 'all'] as const).map((side) => (
        <button
          key={side}
          type="button"
          role="radio"
          aria-checked={shown === side}
          tabIndex={rovingTabIndex(shown === side)}
          className="add-model-shown-option"
          onClick={() => (side === 'all' ? onAll() : onFree())}
        >
          {side === 'free' ? 'Free' : 'All'}
        </button>
      ))}
    </div>
  );
}

interface CatalogueRowProps {
  model: CatalogueModel;
  tests: ModelTests;
  /** Already in the chain: the row says so instead of offering "Add". */
  added: boolean;
  onAdd: () => void;
}

/** One model of the listing: its name, id and context, its test, and "Add". */
function CatalogueRow({ model, tests, added, onAdd }: CatalogueRowProps) {
  return (
    <div className="loc-row" data-testid="catalogue-row">
      <div className="add-model-info">
        <div className="add-model-name-line">
          <span className="add-model-name">{model.name}</span>
          {model.free && <span className="loc-chip ok">FREE</span>}
        </div>
        <div className="loc-mono loc-muted loc-fine">
          {model.id} · {contextLabel(model.context)}
        </div>
      </div>
      {tests.results[model.id] ? (
        <TestResultText tests={tests} modelId={model.id} />
      ) : (
        <TestButton tests={tests} modelId={model.id} />
      )}
      {added ? (
        <span className="loc-muted">added</span>
      ) : (
        <button type="button" className="loc-button" onClick={onAdd}>
          Add
        </button>
      )}
    </div>
  );
}
