// Default loopback ports from ports.env; a variable of the same name in the environment wins.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const PORTS_FILE = fileURLToPath(new URL('../ports.env', import.meta.url));

export function defaultPort(key) {
  if (process.env[key]) return Number(process.env[key]);
  for (const line of readFileSync(PORTS_FILE, 'utf8').split('\n')) {
    const [name, value] = line.trim().split('=');
    if (name === key && value) return Number(value);
  }
  throw new Error(`${key} is not in ports.env`);
}
