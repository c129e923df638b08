import { describe, expect, it } from 'vitest';
import type { TerminalEntry } from '../../state';
import {
  barFlags,
  barModeLabel,
  chosenTerminalKey,
  detectionPlan,
  filterWorkspaces,
  openFailureText,
  openOutcome,
  providerButtonLabel,
  providersFromDetection,
  uploadTarget,
  workspaceChoices,
  type BarFlags,
  type DetectionPlan,
  type OpenOutcome,
} from './commandBarRules';
import type { OpenTerminals } from './terminalTabRules';

const entry = (provider: string): TerminalEntry => ({ port: 7681, tmux: 'vyre-term', provider });
const open = (...keys: string[]): OpenTerminals =>
  Object.fromEntries(keys.map((key) => [key, entry(key.split(':')[1] ?? '')]));

describe('bar flags', () => {
  it.each<[string, string, string, OpenTerminals, BarFlags]>([
    [
      'nothing chosen is chat mode',
      '',
      '',
      {},
      { general: true, auto: true, chatMode: true, alreadyOpen: false, anyOpen: false },
    ],
    [
      'General with Auto is chat mode',
      'general',
      'auto',
      {},
      { general: true, auto: true, chatMode: true, alreadyOpen: false, anyOpen: false },
    ],
    [
      'a project with Auto is not',
      'north',
      'auto',
      {},
      { general: false, auto: true, chatMode: false, alreadyOpen: false, anyOpen: false },
    ],
    [
      'General with a provider is not',
      'general',
      'codex',
      {},
      { general: true, auto: false, chatMode: false, alreadyOpen: false, anyOpen: false },
    ],
    [
      'the project and provider already open',
      'north',
      'codex',
      open('north:codex'),
      { general: false, auto: false, chatMode: false, alreadyOpen: true, anyOpen: true },
    ],
    [
      'Auto looks for the claude terminal, not the codex one',
      'north',
      'auto',
      open('north:codex'),
      { general: false, auto: true, chatMode: false, alreadyOpen: false, anyOpen: true },
    ],
    [
      'Auto finds the claude terminal',
      'north',
      '',
      open('north:claude'),
      { general: false, auto: true, chatMode: false, alreadyOpen: true, anyOpen: true },
    ],
    [
      'an empty workspace is keyed as general',
      '',
      'gemini',
      open('general:gemini'),
      { general: true, auto: false, chatMode: false, alreadyOpen: true, anyOpen: true },
    ],
    [
      'another project with the same provider is not open',
      'south',
      'codex',
      open('north:codex'),
      { general: false, auto: false, chatMode: false, alreadyOpen: false, anyOpen: true },
    ],
  ])('%s', (_case, workspace, model, terminals, flags) => {
    expect(barFlags(workspace, model, terminals)).toEqual(flags);
  });

  it.each([
    ['', '', 'general:claude'],
    ['north', 'auto', 'north:claude'],
    ['R&D sandbox', 'copilot', 'R&D sandbox:copilot'],
  ])('workspace %o with provider %o is keyed %s', (workspace, model, key) => {
    expect(chosenTerminalKey(workspace, model)).toBe(key);
  });

  it.each<[Partial<BarFlags>, string]>([
    [{ chatMode: true, anyOpen: true }, 'OpenRouter chat'],
    [{ chatMode: false, anyOpen: true }, 'Interactive terminal'],
    [{ chatMode: false, anyOpen: false }, 'Terminal mode'],
  ])('%o reads %s', (flags, label) => {
    const none: BarFlags = { general: false, auto: false, chatMode: false, alreadyOpen: false, anyOpen: false };
    expect(barModeLabel({ ...none, ...flags })).toBe(label);
  });
});

describe('providers', () => {
  it.each<[string, unknown, string[]]>([
    [
      'catalogue order whatever the answer order',
      { copilot: true, python: '3.12', claude: true, tmux: true },
      ['claude', 'copilot'],
    ],
    ['only a true flag counts', { claude: 'yes', codex: 1, gemini: true, antigravity: false }, ['gemini']],
    [
      'the whole catalogue',
      { claude: true, codex: true, gemini: true, antigravity: true, copilot: true },
      ['claude', 'codex', 'gemini', 'antigravity', 'copilot'],
    ],
    ['nothing from a non-object', 'claude', []],
    ['nothing from null', null, []],
  ])('%s', (_case, answer, ids) => {
    expect(providersFromDetection(answer).map((provider) => provider.id)).toEqual(ids);
  });

  it('names the providers for the menu', () => {
    expect(providersFromDetection({ antigravity: true, copilot: true }).map((provider) => provider.name)).toEqual([
      'Antigravity',
      'Copilot',
    ]);
  });

  it.each<[string, string, string]>([
    ['', 'Auto', 'nothing chosen'],
    ['auto', 'Auto', 'auto'],
    ['codex', 'Codex', 'an offered provider by name'],
    ['gemini', 'gemini', 'a provider not offered by its id'],
    ['mistral', 'mistral', 'an unknown provider by its id'],
  ])('the provider button for %o reads %s (%s)', (model, label) => {
    expect(providerButtonLabel(model, providersFromDetection({ claude: true, codex: true }))).toBe(label);
  });

  it.each<[string, { mode: string; api_url: string; ssh_host: string }, DetectionPlan]>([
    [
      'remote with an SSH host asks that host',
      { mode: 'remote', api_url: 'http://10.0.0.5:8111', ssh_host: 'build-box' },
      { where: 'remote', host: 'build-box' },
    ],
    [
      'remote without an SSH host asks the API host',
      { mode: 'remote', api_url: 'http://10.0.0.5:8111', ssh_host: '' },
      { where: 'remote', host: '10.0.0.5' },
    ],
    ['remote with neither looks locally', { mode: 'remote', api_url: '', ssh_host: '' }, { where: 'local' }],
    [
      'local mode looks locally despite an SSH host',
      { mode: 'local', api_url: 'http://127.0.0.1:8111', ssh_host: 'build-box' },
      { where: 'local' },
    ],
  ])('%s', (_case, mode, plan) => {
    expect(detectionPlan(mode)).toEqual(plan);
  });

  it('fails on a remote API URL that does not parse', () => {
    expect(() => detectionPlan({ mode: 'remote', api_url: 'not a url', ssh_host: '' })).toThrow();
  });
});

describe('workspaces', () => {
  const all = workspaceChoices(['north', 'South Pole', 'generator']);

  it.each([
    ['', ['general', 'north', 'South Pole', 'generator']],
    ['SOUTH', ['South Pole']],
    ['gen', ['general', 'generator']],
    ['th', ['north', 'South Pole']],
    ['zzz', []],
  ])('search %o keeps %o', (search, kept) => {
    expect(filterWorkspaces(all, search)).toEqual(kept);
  });
});

describe('opening a terminal', () => {
  it.each<[string, object, OpenOutcome]>([
    [
      'an error is shown as is',
      { error: 'tmux is not installed', port: 7681, key: 'north:claude' },
      { kind: 'error', text: 'tmux is not installed' },
    ],
    [
      'a port records the terminal under the answer key',
      { key: 'north:claude', port: 7690, tmux: 'vyre-north-claude', provider: 'claude' },
      { kind: 'opened', key: 'north:claude', entry: { port: 7690, tmux: 'vyre-north-claude', provider: 'claude' } },
    ],
    ['no error and no port means nothing', { key: 'north:claude' }, { kind: 'none' }],
    [
      'an empty error is no error',
      { error: '', key: 'north:codex', port: 7691, tmux: 't', provider: 'codex' },
      { kind: 'opened', key: 'north:codex', entry: { port: 7691, tmux: 't', provider: 'codex' } },
    ],
  ])('%s', (_case, answer, outcome) => {
    expect(openOutcome(answer)).toEqual(outcome);
  });

  it.each<[string, unknown, string]>([
    ['', new TypeError('Failed to fetch'), 'Failed to connect to localhost/api/terminal — Failed to fetch'],
    [
      'http://10.0.0.5:8111',
      new Error('Network down'),
      'Failed to connect to http://10.0.0.5:8111/api/terminal — Network down',
    ],
    ['', new Error(''), 'Failed to connect to localhost/api/terminal — Unknown error'],
    ['', 'plain text', 'Failed to connect to localhost/api/terminal — Unknown error'],
    ['', { message: 'refused' }, 'Failed to connect to localhost/api/terminal — refused'],
  ])('base %o and failure %o read %s', (base, failure, text) => {
    expect(openFailureText(base, failure)).toBe(text);
  });
});

describe('upload target', () => {
  const terminals = open('north:claude', 'south:codex');

  it.each<[string | null, OpenTerminals, string | null]>([
    ['south:codex', terminals, 'south:codex'],
    ['__chat__', terminals, 'north:claude'],
    ['gone:claude', terminals, 'north:claude'],
    [null, terminals, 'north:claude'],
    [null, {}, null],
  ])('active %o goes to %o', (active, openNow, target) => {
    expect(uploadTarget(openNow, active)).toBe(target);
  });
});
