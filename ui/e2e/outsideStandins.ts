import { spawn } from 'node:child_process';
import { resolve } from 'node:path';
import { createInterface } from 'node:readline';

const DEVSERVICES = resolve(import.meta.dirname, '../../devservices');

export interface RunningStandin {
  url: string;
  stop: () => Promise<void>;
}

/**
 * Starts one of the development stand-ins of the outside services (`serve-openrouter`, `serve-downloads`) on a free
 * loopback port; resolves with its address once it listens.
 */
export async function startOutsideStandin(
  command: 'serve-openrouter' | 'serve-downloads',
  args: string[] = [],
): Promise<RunningStandin> {
  // Their request logs (on standard error) would drown the test output.
  const child = spawn(resolve(DEVSERVICES, command), ['--port', '0', ...args], { stdio: ['ignore', 'pipe', 'ignore'] });
  const output = child.stdout;
  const firstLine = await new Promise<string>((resolveLine, reject) => {
    child.once('exit', (code) => reject(new Error(`${command} exited with ${code}`)));
    createInterface({ input: output }).once('line', resolveLine);
  });
  child.removeAllListeners('exit');
  const url = /listening on (http:\/\/\S+)/.exec(firstLine)?.[1];
  if (!url) throw new Error(`unexpected first line from ${command}: ${firstLine}`);
  return {
    url,
    stop: () =>
      new Promise<void>((done) => {
        if (child.exitCode !== null) return done();
        child.once('exit', () => done());
        child.kill('SIGTERM');
      }),
  };
}
