import { Icon } from '../../../shared';
import type { ModelTests } from './useModelTests';

/** The last test result of a model, green when it passed. */
export function TestResultText({ tests, modelId }: { tests: ModelTests; modelId: string }) {
  const result = tests.results[modelId];
  if (!result) return null;
  return <span className={result.ok ? 'loc-test-ok' : 'loc-test-bad'}>{result.msg}</span>;
}

/** "Test": only with a stored key; "..." while this model is being tested. */
export function TestButton({ tests, modelId }: { tests: ModelTests; modelId: string }) {
  const busy = tests.testing === modelId;
  return (
    <button
      type="button"
      className="loc-button"
      disabled={!tests.canTest || busy}
      style={tests.canTest ? undefined : { opacity: 0.3 }}
      onClick={() => tests.test(modelId)}
    >
      <Icon name="bolt" s={12} />
      {busy ? '...' : 'Test'}
    </button>
  );
}
