import { useEffect, useState } from 'react';
import { Icon, Overlay } from '../../../shared';
import { useOpenRouterStore } from '../../../state';
import { contextLabel, freeCatalogue, matchesFilter, type CatalogueModel } from './catalogue';
import { withModel } from './modelChain';
import { TestButton, TestResultText } from './ModelTestControls';
import type { ModelTests } from './useModelTests';

interface AddModelDialogProps {
  tests: ModelTests;
  loadCatalogue: () => Promise<CatalogueModel[]>;
  onClose: () => void;
}

type Shown = 'free' | 'all';

/** Browses OpenRouter's models, free ones first by family and context, and adds them to the chain. */
export function AddModelDialog({ tests, loadCatalogue, onClose }: AddModelDialogProps) {
  const models = useOpenRouterStore((store) => store.models);
  const setModels = useOpenRouterStore((store) => store.setModels);
  const [shown, setShown] = useState<Shown>('free');
  const [all, setAll] = useState<CatalogueModel[] | null>(null);
  const [filter, setFilter] = useState('');

  useEffect(() => {
    let current = true;
    loadCatalogue().then(
      (listing) => current && setAll(listing),
      () => current && setAll([]),
    );
    return () => {
      current = false;
    };
  }, [loadCatalogue]);

  const showAll = () => {
    loadCatalogue().then(
      (listing) => {
        setAll(listing);
        setShown('all');
      },
      () => {},
    );
  };

  const listed = all === null ? null : (shown === 'free' ? freeCatalogue(all) : all).filter((model) => matchesFilter(model, filter));
  const inChain = new Set(models.map((model) => model.id));

  return (
    <Overlay label="Add model" onDismiss={onClose}>
      <div
        className="loc-card"
        style={{ width: 540, maxWidth: '90vw', height: '70vh', display: 'flex', flexDirection: 'column', padding: 0, boxShadow: 'var(--shadow)' }}
      >
        <div style={{ display: 'flex', alignItems: 'center', padding: '12px 14px', borderBottom: '1px solid var(--border)' }}>
          <div className="loc-card-title" style={{ flex: 1 }}>
            Add model
          </div>
          <button type="button" className="loc-link" aria-label="Close" onClick={onClose}>
            <Icon name="x" s={14} style={{ color: 'var(--text-3)' }} />
          </button>
        </div>
        <div style={{ display: 'flex', gap: 8, padding: '10px 14px' }}>
          <input
            className="loc-input"
            style={{ flex: 1 }}
            placeholder="Filter models..."
            aria-label="Filter models"
            autoFocus
            value={filter}
            onChange={(event) => setFilter(event.target.value)}
          />
          <div role="radiogroup" aria-label="Models shown" style={{ display: 'flex', border: '1px solid var(--border-2)', borderRadius: 8, overflow: 'hidden' }}>
            {(['free', 'all'] as const).map((side) => (
              <button
                key={side}
                type="button"
                role="radio"
                aria-checked={shown === side}
                onClick={() => (side === 'all' ? showAll() : setShown('free'))}
                style={{
                  padding: '4px 12px',
                  border: 'none',
                  background: shown === side ? 'var(--elev-2)' : 'transparent',
                  color: shown === side ? 'var(--text-hi)' : 'var(--text-4)',
                  fontSize: 11,
                  cursor: 'pointer',
                }}
              >
                {side === 'free' ? 'Free' : 'All'}
              </button>
            ))}
          </div>
        </div>
        <div className="ql-scroll" style={{ flex: 1, borderTop: '1px solid var(--border)' }}>
          {listed === null ? (
            <div className="loc-muted" style={{ padding: 14 }}>
              Loading models...
            </div>
          ) : (
            listed.map((model) => (
              <div key={model.id} className="loc-row" data-testid="catalogue-row">
                <div style={{ flex: 1, minWidth: 0 }}>
                  <div style={{ display: 'flex', gap: 6, alignItems: 'center', color: 'var(--text-hi)', fontSize: 12 }}>
                    <span style={{ overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>{model.name}</span>
                    {model.free && (
                      <span className="loc-chip" style={{ color: 'var(--ok)', background: 'var(--ok-soft)' }}>
                        FREE
                      </span>
                    )}
                  </div>
                  <div className="loc-mono loc-muted" style={{ fontSize: 10.5 }}>
                    {model.id} · {contextLabel(model.context)}
                  </div>
                </div>
                {tests.results[model.id] ? <TestResultText tests={tests} modelId={model.id} /> : <TestButton tests={tests} modelId={model.id} />}
                {inChain.has(model.id) ? (
                  <span className="loc-muted">added</span>
                ) : (
                  <button type="button" className="loc-button" onClick={() => setModels([...withModel(models, model)])}>
                    Add
                  </button>
                )}
              </div>
            ))
          )}
        </div>
      </div>
    </Overlay>
  );
}
