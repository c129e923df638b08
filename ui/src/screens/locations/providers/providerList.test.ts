import { describe, expect, it } from 'vitest';
import type { Provider } from '../../../api';
import { builtInProviders, movedProvider, remoteHostOf, shownModel } from './providerList';

const provider = (id: string, auth = 'cli'): Provider => ({
  id,
  name: id,
  vendor: 'v',
  cli: id,
  auth,
  detected: true,
  enabled: true,
  default_model: 'auto',
});

describe('escalation order after a move', () => {
  const providers = [provider('claude'), provider('openrouter', 'api-key'), provider('codex'), provider('gemini')];

  it.each([
    [
      'Codex above Claude',
      'codex',
      -1,
      ['codex', 'claude', 'gemini', 'openrouter'],
      { codex: 1, claude: 2, gemini: 3 },
    ],
    [
      'Claude below Codex',
      'claude',
      1,
      ['codex', 'claude', 'gemini', 'openrouter'],
      { codex: 1, claude: 2, gemini: 3 },
    ],
    ['Gemini up one', 'gemini', -1, ['claude', 'gemini', 'codex', 'openrouter'], { claude: 1, gemini: 2, codex: 3 }],
  ] as const)('%s', (_, id, step, order, priorities) => {
    const moved = movedProvider(providers, id, step);
    expect(moved?.providers.map((entry) => entry.id)).toEqual(order);
    expect(moved?.priorities).toEqual(priorities);
  });

  it.each([
    ['the first up', 'claude', -1],
    ['the last down', 'gemini', 1],
    ['a provider outside the CLI group', 'openrouter', -1],
  ] as const)('ignores moving %s', (_, id, step) => {
    expect(movedProvider(providers, id, step)).toBeNull();
  });
});

describe('the built-in providers of the desktop shell', () => {
  it('are all five, in order, faded and not found when no tool is installed', () => {
    const providers = builtInProviders({
      claude: false,
      codex: false,
      gemini: false,
      antigravity: false,
      copilot: false,
    });
    expect(providers.map((entry) => [entry.id, entry.cli, entry.detected, entry.enabled])).toEqual([
      ['claude', 'claude', false, false],
      ['codex', 'codex', false, false],
      ['gemini', 'gemini', false, false],
      ['antigravity', 'agy', false, false],
      ['copilot', 'copilot', false, false],
    ]);
    expect(providers.every((entry) => entry.auth === 'cli' && entry.default_model === 'auto')).toBe(true);
  });

  it('takes a tool as found only when the report says true', () => {
    expect(
      builtInProviders({ codex: true, claude: 'yes' })
        .filter((entry) => entry.detected)
        .map((entry) => entry.id),
    ).toEqual(['codex']);
  });
});

it.each([
  [{ mode: 'local', api_url: 'http://localhost:8420', web_url: '', ssh_host: 'box' }, null],
  [{ mode: 'remote', api_url: 'http://10.0.0.5:8420', web_url: '', ssh_host: 'prod-01' }, 'prod-01'],
  [{ mode: 'remote', api_url: 'http://10.0.0.5:8420', web_url: '', ssh_host: '' }, '10.0.0.5'],
  [{ mode: 'remote', api_url: 'not a url', web_url: '', ssh_host: '' }, null],
])('the location of mode %j is %s', (mode, host) => {
  expect(remoteHostOf(mode)).toBe(host);
});

it.each([
  ['a kept model that is offered', 'Sonnet 4.6', 'Sonnet 4.6'],
  ['a kept model that is not offered', 'gpt-9', 'Opus 4.8'],
  ['auto, which claude does not offer', 'auto', 'Opus 4.8'],
])('the choice list shows %s as %s', (_, kept, shown) => {
  expect(shownModel(provider('claude'), kept)).toBe(shown);
});
