import { useCallback, useState } from 'react';
import { testOpenRouterModel } from '../../../api';
import { useOpenRouterStore } from '../../../state';
import { testResultOf, type TestResult } from './testResult';

export interface ModelTests {
  results: Record<string, TestResult>;
  /** The model being tested, if any. */
  testing: string | null;
  canTest: boolean;
  test: (modelId: string) => void;
}

/** Test results of one shown list, kept while it is shown; a new test of a model replaces its result. */
export function useModelTests(): ModelTests {
  const apiKey = useOpenRouterStore((store) => store.apiKey);
  const [results, setResults] = useState<Record<string, TestResult>>({});
  const [testing, setTesting] = useState<string | null>(null);

  const test = useCallback(
    (modelId: string) => {
      if (!apiKey) return;
      setTesting(modelId);
      testOpenRouterModel(modelId, apiKey)
        .then(testResultOf, () => testResultOf('network-error'))
        .then((result) => {
          setResults((shown) => ({ ...shown, [modelId]: result }));
          setTesting((current) => (current === modelId ? null : current));
        });
    },
    [apiKey],
  );

  return { results, testing, canTest: apiKey !== '', test };
}
