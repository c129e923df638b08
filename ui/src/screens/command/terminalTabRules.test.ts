import { describe, expect, it } from 'vitest';
import { CHAT_TAB, type TerminalEntry } from '../../state';
import { shownTab, terminalTabLabel, type OpenTerminals } from './terminalTabRules';

const entry = (provider = 'claude', port = 7681): TerminalEntry => ({ port, tmux: 'vyre-term', provider });
const three: OpenTerminals = {
  'north:claude': entry(),
  'south:codex': entry('codex'),
  'general:gemini': entry('gemini'),
};

describe('shown tab', () => {
  it.each<[string, OpenTerminals, string | null, string]>([
    ['the chat when asked for, even with terminals open', three, CHAT_TAB, CHAT_TAB],
    ['the active terminal while it is open', three, 'south:codex', 'south:codex'],
    ['the first terminal when the active one was closed', three, 'west:claude', 'north:claude'],
    ['the first terminal when none is active', three, null, 'north:claude'],
    ['the chat when a stale key is left and nothing is open', {}, 'west:claude', CHAT_TAB],
    ['the chat when nothing is open or active', {}, null, CHAT_TAB],
    ['an inherited property name is not a terminal', {}, 'constructor', CHAT_TAB],
  ])('%s', (_case, terminals, active, shown) => {
    expect(shownTab(terminals, active)).toBe(shown);
  });

  it('follows insertion order, not key order', () => {
    expect(shownTab({ 'zeta:claude': entry(), 'alpha:claude': entry() }, null)).toBe('zeta:claude');
  });
});

describe('tab label', () => {
  it.each<[string, TerminalEntry, string]>([
    ['north:claude', entry('claude'), 'north (claude)'],
    ['north:auto', entry('claude'), 'north (claude)'],
    ['a:b:c', entry('codex'), 'a (codex)'],
    ['plain', entry('gemini'), 'plain (gemini)'],
    ['north:claude', entry(''), 'north:claude'],
  ])('%s with provider %o reads %s', (key, terminal, label) => {
    expect(terminalTabLabel(key, terminal)).toBe(label);
  });
});
