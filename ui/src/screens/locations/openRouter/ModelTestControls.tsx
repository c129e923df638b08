import { Icon } from '../../../shared';
import type { ModelTests } from './useModelTests';
import './openRouter.css';

/** The last test result of a model, green when it passed. */
export function TestResultText({ tests, modelId }: { tests: ModelTests; modelId: string }) {
  const result = tests.results[modelId];
  if (!result) return null;
  return (
    <span role="status" className={result.ok ? 'loc-test-ok' : 'loc-test-bad'}>
      {result.msg}
    </span>
  );
}

/** "Test": only with a stored key; "..." while this model is being tested. */
export function TestButton({ tests, modelId }: { tests: ModelTests; modelId: string }) {
  const busy = tests.testing === modelId;
  return (
    <button
      type="button"
      className={tests.canTest ? 'loc-button' : 'loc-button open-router-test-off'}
      disabled={!tests.canTest || busy}
      onClick={() => tests.test(modelId)}
    >
      <Icon name="bolt" s={12} />
      {busy ? '...' : 'Test'}
    </button>
  );
}

/** A model of a chain: its place in the order, its name and its id. */
export function ModelLabel({ model }: { model: { priority: number; name: string; id: string } }) {
  return (
    <>
      <span className="loc-mono loc-priority">{model.priority}</span>
      <div className="open-router-model-label">
        <div className="loc-model-name">{model.name}</div>
        <div className="loc-mono loc-muted loc-fine">{model.id}</div>
      </div>
    </>
  );
}
