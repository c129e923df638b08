import { useState } from 'react';
import { generateForWorkspace, type GenerationKind } from '../../../api';
import { failureText } from '../wizardRules';

/** One of the AI drafts of a wizard step: whether it runs, its last error, and the agent tool of the last success. */
export function useGeneration(kind: GenerationKind, path: string, onDraft: (content: string) => void) {
  const [running, setRunning] = useState(false);
  const [error, setError] = useState('');
  const [cli, setCli] = useState<string | null>(null);

  const run = async () => {
    setRunning(true);
    setError('');
    try {
      const answer = await generateForWorkspace(kind, path);
      if (answer.success) {
        setCli(answer.cli ?? '');
        onDraft(answer.content ?? '');
      } else {
        setError(answer.error || 'Generation failed');
      }
    } catch (caught) {
      setError(failureText(caught, 'Generation failed'));
    }
    setRunning(false);
  };

  return { running, error, cli, run };
}
