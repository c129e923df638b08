import { spawn, type ChildProcess } from 'node:child_process';
import { resolve } from 'node:path';
import { createInterface } from 'node:readline';

const SERVE = resolve(import.meta.dirname, '../../devservices/serve-openrouter');

/** The one key the stand-in accepts. */
export const OPENROUTER_KEY = 'sk-or-v1-vyre-e2e';

export interface OpenRouterStandin {
  url: string;
  /** Sets the chat endpoint's failure modes (`status`, `split`, `cut`); an empty object clears them. */
  setFaults: (faults: { status?: number; split?: boolean; cut?: boolean }) => Promise<void>;
  stop: () => Promise<void>;
}

/** Starts the OpenRouter stand-in on a free loopback port; resolves once it listens. */
export async function startOpenRouterStandin(chunkDelayMs = 20): Promise<OpenRouterStandin> {
  const child: ChildProcess = spawn(SERVE, ['--port', '0', '--api-key', OPENROUTER_KEY, '--chunk-delay-ms', String(chunkDelayMs)], {
    // Its request log would drown the test output.
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const output = child.stdout;
  if (!output) throw new Error('the OpenRouter stand-in has no output to read its address from');
  const firstLine = await new Promise<string>((resolveLine, reject) => {
    child.once('exit', (code) => reject(new Error(`the OpenRouter stand-in exited with ${code}`)));
    createInterface({ input: output }).once('line', resolveLine);
  });
  const url = /listening on (http:\/\/[^\s]+)/.exec(firstLine)?.[1];
  if (!url) throw new Error(`unexpected first line from the OpenRouter stand-in: ${firstLine}`);
  child.removeAllListeners('exit');

  return {
    url,
    setFaults: async (faults) => {
      const answer = await fetch(`${url}/__standin/fault`, { method: 'PUT', body: JSON.stringify(faults) });
      if (!answer.ok) throw new Error(`fault knob answered ${answer.status}`);
    },
    stop: () =>
      new Promise<void>((done) => {
        child.once('exit', () => done());
        child.kill('SIGTERM');
      }),
  };
}
