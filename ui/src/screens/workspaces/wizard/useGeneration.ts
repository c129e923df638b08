import { useState } from 'react';
import { generateForWorkspace, type GenerationKind } from '../../../api';
import { failureText } from '../wizardRules';

/** One of the AI drafts of a wizard step: whether it runs, its last error, and the agent tool of the last success. */
export function useGeneration(kind: GenerationKind, path: string, onDraft: (content: string) => void) {
  const [running, setRunning] = useState(false);
  const [error, setError] = useState('');
  const [cli, setCli] = useState<string | null>(null);

  /** Resolves to whether a draft came back. */
  const run = async (): Promise<boolean> => {
    setRunning(true);
    setError('');
    let drafted = false;
    try {
      const answer = await generateForWorkspace(kind, path);
      if (answer.success) {
        setCli(answer.cli ?? '');
        onDraft(answer.content ?? '');
        drafted = true;
      } else {
        setError(answer.error || 'Generation failed');
      }
    } catch (caught) {
      setError(failureText(caught, 'Generation failed'));
    }
    setRunning(false);
    return drafted;
  };

  return { running, error, cli, run };
}
