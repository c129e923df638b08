import { startOutsideStandin } from './outsideStandins';

/** The one key the stand-in accepts. */
export const OPENROUTER_KEY = 'sk-or-v1-vyre-e2e';

export interface OpenRouterStandin {
  url: string;
  /** Sets the chat endpoint's failure modes (`status`, `split`, `cut`); an empty object clears them. */
  setFaults: (faults: { status?: number; split?: boolean; cut?: boolean }) => Promise<void>;
  stop: () => Promise<void>;
}

/** Starts the OpenRouter stand-in on a free loopback port with one accepted key; resolves once it listens. */
export async function startOpenRouterStandin(chunkDelayMs = 20): Promise<OpenRouterStandin> {
  const standin = await startOutsideStandin('serve-openrouter', [
    '--api-key',
    OPENROUTER_KEY,
    '--chunk-delay-ms',
    String(chunkDelayMs),
  ]);
  return {
    ...standin,
    setFaults: async (faults) => {
      const answer = await fetch(`${standin.url}/__standin/fault`, { method: 'PUT', body: JSON.stringify(faults) });
      if (!answer.ok) throw new Error(`fault knob answered ${answer.status}`);
    },
  };
}
