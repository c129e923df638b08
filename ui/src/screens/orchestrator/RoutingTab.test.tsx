import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { defaultRules, useRoutingStore, type TierRule } from '../../state';
import { RoutingTab } from './RoutingTab';

// The routing editor outside the desktop shell, where every provider is offered, against the real persisted store.

beforeEach(() => {
  localStorage.clear();
  useRoutingStore.setState({ rules: defaultRules() });
});

afterEach(cleanup);

const card = (name: string) => screen.getByRole('region', { name });
const header = (name: string) => within(card(name)).getAllByRole('button')[0] as HTMLElement;
const step = (name: string, position: number) => within(card(name)).getByRole('group', { name: `Step ${position}` });
const storedChain = (tier: TierRule['tier']) => {
  const record = JSON.parse(localStorage.getItem('vyre-routing') ?? 'null') as {
    state: { rules: TierRule[] };
    version: number;
  };
  expect(record.version).toBe(3);
  return record.state.rules.find((rule) => rule.tier === tier)?.chain;
};
const selected = (select: HTMLElement) => (select as HTMLSelectElement).value;
const options = (select: HTMLElement) =>
  within(select)
    .getAllByRole('option')
    .map((option) => option.textContent);

describe('routing rules editor', () => {
  it('keeps at most one card open: a header opens its card and closes the one open before', () => {
    render(<RoutingTab />);
    const open = () =>
      screen
        .queryAllByRole('button', { name: 'Add fallback' })
        .map((button) => button.closest('section')?.getAttribute('aria-label'));
    expect(open()).toEqual(['Triage']);
    fireEvent.click(header('Complex'));
    expect(open()).toEqual(['Complex']);
    expect(header('Complex').getAttribute('aria-expanded')).toBe('true');
    fireEvent.click(header('Complex'));
    expect(open()).toEqual([]);
  });

  it('shows each tier with its tags and step count', () => {
    useRoutingStore.setState({
      rules: defaultRules().map((rule) =>
        rule.tier === 'simple' ? { ...rule, chain: [{ provider: 'gemini', model: '2.5 Pro' }] } : rule,
      ),
    });
    render(<RoutingTab />);
    expect(within(card('Triage')).getByText('no code')).toBeTruthy();
    expect(within(card('Triage')).getByText('0 steps')).toBeTruthy();
    expect(within(card('Simple')).getByText('1 step')).toBeTruthy();
    expect(within(card('Simple')).getByTitle('Gemini → 2.5 Pro')).toBeTruthy();
    expect(within(card('Complex')).getByText('architect')).toBeTruthy();
    expect(within(card('Standard')).getByText('can create handoffs')).toBeTruthy();
  });

  it('builds a chain step by step and stores every change at once', () => {
    render(<RoutingTab />);
    const add = within(card('Triage')).getByRole('button', { name: 'Add fallback' });
    fireEvent.click(add);
    expect(storedChain('triage')).toEqual([{ provider: 'claude', model: 'Opus 4.8' }]);
    expect(options(within(step('Triage', 1)).getByLabelText('Provider of step 1'))).toEqual([
      'Claude',
      'Codex',
      'Gemini',
      'Copilot',
      'OpenRouter',
    ]);

    fireEvent.change(within(step('Triage', 1)).getByLabelText('Provider of step 1'), { target: { value: 'codex' } });
    expect(selected(within(step('Triage', 1)).getByLabelText('Model of step 1'))).toBe('o3');
    fireEvent.change(within(step('Triage', 1)).getByLabelText('Model of step 1'), { target: { value: 'gpt-5.5' } });
    fireEvent.click(add);
    fireEvent.change(within(step('Triage', 2)).getByLabelText('Provider of step 2'), {
      target: { value: 'openrouter' },
    });
    expect(within(step('Triage', 2)).getByText('uses configured chain')).toBeTruthy();
    expect(within(step('Triage', 2)).queryByLabelText('Model of step 2')).toBeNull();
    expect(storedChain('triage')).toEqual([
      { provider: 'codex', model: 'gpt-5.5' },
      { provider: 'openrouter', model: 'auto (uses chain)' },
    ]);

    fireEvent.click(within(step('Triage', 2)).getByRole('button', { name: 'Move up' }));
    expect(storedChain('triage')?.map((kept) => kept.provider)).toEqual(['openrouter', 'codex']);
    expect(within(card('Triage')).getByText('2 steps')).toBeTruthy();

    fireEvent.click(within(step('Triage', 1)).getByRole('button', { name: 'Remove' }));
    expect(storedChain('triage')).toEqual([{ provider: 'codex', model: 'gpt-5.5' }]);
    expect(storedChain('simple')).toEqual([]);
  });

  it('disables moving past either end of the chain', () => {
    useRoutingStore.setState({
      rules: defaultRules().map((rule) =>
        rule.tier === 'triage'
          ? {
              ...rule,
              chain: [
                { provider: 'claude', model: 'Opus 4.7' },
                { provider: 'codex', model: 'o3' },
                { provider: 'gemini', model: '2.5 Pro' },
              ],
            }
          : rule,
      ),
    });
    render(<RoutingTab />);
    const disabled = (position: number, name: string) =>
      (within(step('Triage', position)).getByRole('button', { name }) as HTMLButtonElement).disabled;
    expect([1, 2, 3].map((position) => [disabled(position, 'Move up'), disabled(position, 'Move down')])).toEqual([
      [true, false],
      [false, false],
      [false, true],
    ]);
  });

  it('keeps a stored model the catalogue lacks, as the last choice of its list', () => {
    useRoutingStore.setState({
      rules: defaultRules().map((rule) =>
        rule.tier === 'triage' ? { ...rule, chain: [{ provider: 'claude', model: 'Opus 3' }] } : rule,
      ),
    });
    render(<RoutingTab />);
    const model = within(step('Triage', 1)).getByLabelText('Model of step 1');
    expect(selected(model)).toBe('Opus 3');
    expect(options(model)).toEqual(['Opus 4.8', 'Opus 4.7', 'Opus 4.6', 'Sonnet 4.6', 'Haiku 4.5', 'Opus 3']);
  });
});
