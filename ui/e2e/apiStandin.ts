import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const API_SOURCES = resolve(import.meta.dirname, '../../api/src');

export interface ApiStandin {
  url: string;
  /** Changes the identity the service reports on /api/health. */
  setIdentity: (identity: string) => Promise<void>;
  /** Calls the stand-in's API or one of its `/__standin/` knobs; an answer other than 2xx fails the call. */
  call: <T>(method: string, path: string, body?: object) => Promise<T>;
  stop: () => Promise<void>;
}

/** Starts the API stand-in on a free loopback port with a private home; resolves once it listens. */
export async function startApiStandin(identity: string): Promise<ApiStandin> {
  const home = mkdtempSync(join(tmpdir(), 'vyre-ui-e2e-api-'));
  const child: ChildProcess = spawn('python3', ['-m', 'vyre_api', '--port', '0'], {
    env: {
      ...process.env,
      PYTHONPATH: API_SOURCES,
      VYRE_HOME: home,
      VYRE_API_HOST: '127.0.0.1',
      VYRE_API_IDENTITY: identity,
      VYRE_STANDIN_ORCHESTRATOR: 'off',
      VYRE_STANDIN_START_AGENTS: 'off',
    },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const output = child.stdout;
  if (!output) throw new Error('the API stand-in has no output to read its address from');
  const firstLine = await new Promise<string>((resolveLine, reject) => {
    child.once('exit', (code) => reject(new Error(`the API stand-in exited with ${code}`)));
    createInterface({ input: output }).once('line', resolveLine);
  });
  const url = /listening on (http:\/\/[^\s]+)/.exec(firstLine)?.[1];
  if (!url) throw new Error(`unexpected first line from the API stand-in: ${firstLine}`);
  child.removeAllListeners('exit');

  return {
    url,
    setIdentity: async (next) => {
      const answer = await fetch(`${url}/__standin/identity`, {
        method: 'PUT',
        body: JSON.stringify({ identity: next }),
      });
      if (!answer.ok) throw new Error(`identity knob answered ${answer.status}`);
    },
    call: async <T>(method: string, path: string, body?: object) => {
      const answer = await fetch(url + path, { method, body: body ? JSON.stringify(body) : undefined });
      if (!answer.ok) throw new Error(`${method} ${path} answered ${answer.status}`);
      return (await answer.json()) as T;
    },
    stop: () =>
      new Promise<void>((done) => {
        child.once('exit', () => {
          rmSync(home, { recursive: true, force: true });
          done();
        });
        child.kill('SIGTERM');
      }),
  };
}
