import { describe, expect, it } from 'vitest';
import type { DependencyReport } from '../../native';
import { defaultRules, type TierRule } from '../../state';
import { availableProviders, modelChoices, PROVIDERS } from './providerCatalogue';
import { addFallback, changeModel, changeProvider, moveStep, removeStep, stepCount, tierTags } from './ruleEdits';

const TIERS = ['triage', 'simple', 'standard', 'complex'];

/** Default rules whose standard tier holds the chain a > b > c (providers claude, codex, gemini). */
function rulesWithChain(): TierRule[] {
  return defaultRules().map((rule) =>
    rule.tier === 'standard'
      ? {
          ...rule,
          chain: [
            { provider: 'claude', model: 'a' },
            { provider: 'codex', model: 'b' },
            { provider: 'gemini', model: 'c' },
          ],
        }
      : rule,
  );
}

const chainOf = (rules: TierRule[], tier = 'standard') =>
  rules
    .find((rule) => rule.tier === tier)
    ?.chain.map((step) => step.model)
    .join('>');

describe('chain edits', () => {
  it.each<[string, (rules: TierRule[]) => TierRule[], string]>([
    ['move the second step up', (rules) => moveStep(rules, 'standard', 1, -1), 'b>a>c'],
    ['move the second step down', (rules) => moveStep(rules, 'standard', 1, 1), 'a>c>b'],
    ['move the first step down', (rules) => moveStep(rules, 'standard', 0, 1), 'b>a>c'],
    ['move the first step up: ignored', (rules) => moveStep(rules, 'standard', 0, -1), 'a>b>c'],
    ['move the last step down: ignored', (rules) => moveStep(rules, 'standard', 2, 1), 'a>b>c'],
    ['move a step that does not exist: ignored', (rules) => moveStep(rules, 'standard', 5, -1), 'a>b>c'],
    ['remove the first step', (rules) => removeStep(rules, 'standard', 0), 'b>c'],
    ['remove the middle step', (rules) => removeStep(rules, 'standard', 1), 'a>c'],
    ['remove the last step', (rules) => removeStep(rules, 'standard', 2), 'a>b'],
    ['add a fallback', (rules) => addFallback(rules, 'standard', PROVIDERS), 'a>b>c>Opus 4.8'],
    ['change the middle model', (rules) => changeModel(rules, 'standard', 1, 'o4-mini'), 'a>o4-mini>c'],
    [
      'change the first provider to codex: model o3',
      (rules) => changeProvider(rules, 'standard', 0, 'codex'),
      'o3>b>c',
    ],
    [
      'change to a provider not in the catalogue: model auto',
      (rules) => changeProvider(rules, 'standard', 2, 'other'),
      'a>b>auto',
    ],
  ])('%s', (_, edit, chain) => {
    const before = rulesWithChain();
    const after = edit(before);
    expect(chainOf(after)).toBe(chain);
    expect(after.map((rule) => rule.tier)).toEqual(TIERS);
    expect(after.filter((rule) => rule.tier !== 'standard')).toEqual(before.filter((rule) => rule.tier !== 'standard'));
    expect(chainOf(before)).toBe('a>b>c');
  });

  it('changes the provider of only the step asked for', () => {
    const after = changeProvider(rulesWithChain(), 'standard', 1, 'claude');
    expect(after[2]?.chain.map((step) => step.provider)).toEqual(['claude', 'claude', 'gemini']);
  });

  it('adds to the tier asked for, with the first available provider and its first model', () => {
    const onlyGateway = availableProviders(noTools);
    const once = addFallback(defaultRules(), 'triage', onlyGateway);
    const twice = addFallback(once, 'complex', PROVIDERS.slice(1));
    expect(twice.map((rule) => rule.chain)).toEqual([
      [{ provider: 'openrouter', model: 'auto (uses chain)' }],
      [],
      [],
      [{ provider: 'codex', model: 'o3' }],
    ]);
  });
});

const noTools: DependencyReport = {
  python: null,
  tmux: false,
  ttyd: false,
  graphify: false,
  claude: false,
  codex: false,
  gemini: false,
  antigravity: false,
  copilot: false,
  docker: false,
  kubectl: false,
};

describe('available providers', () => {
  it.each<[string, DependencyReport | null, string[]]>([
    ['tools not known yet: all', null, ['claude', 'codex', 'gemini', 'copilot', 'openrouter']],
    ['no agent tool installed: only the gateway', noTools, ['openrouter']],
    [
      'some installed: those in catalogue order, then the gateway',
      { ...noTools, gemini: true, claude: true },
      ['claude', 'gemini', 'openrouter'],
    ],
    ['other tools do not count', { ...noTools, antigravity: true, docker: true }, ['openrouter']],
  ])('%s', (_, report, ids) => {
    expect(availableProviders(report).map((provider) => provider.id)).toEqual(ids);
  });
});

describe('card texts', () => {
  it.each([
    [0, '0 steps'],
    [1, '1 step'],
    [2, '2 steps'],
  ])('%i reads %s', (count, text) => {
    expect(stepCount(count)).toBe(text);
  });

  it.each(defaultRules().map((rule) => [rule.tier, rule.capabilities] as const))('tags of %s', (tier, capabilities) => {
    const expected = {
      triage: ['no code'],
      simple: [],
      standard: ['can create handoffs'],
      complex: ['can create handoffs', 'architect'],
    }[tier];
    expect(tierTags(capabilities).map((tag) => tag.label)).toEqual(expected);
  });

  it.each([
    [
      'a catalogue model: the catalogue alone',
      { provider: 'codex', model: 'gpt-5.4' },
      ['o3', 'o4-mini', 'gpt-5.5', 'gpt-5.4', 'gpt-5.4-mini'],
    ],
    [
      'a model the catalogue lacks: kept last',
      { provider: 'gemini', model: '1.5 Pro' },
      ['2.5 Pro', '2.5 Flash', '2.5 Flash Lite', '1.5 Pro'],
    ],
    ['an unknown provider: its model alone', { provider: 'other', model: 'x-1' }, ['x-1']],
  ])('model choices for %s', (_, step, models) => {
    expect(modelChoices(step)).toEqual(models);
  });
});
