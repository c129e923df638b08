import { describe, expect, it } from 'vitest';
import { parseHandoffFacts, type HandoffFacts } from './handoffFacts';

const facts = (tier: string | null, model: HandoffFacts['model'], author: string | null): HandoffFacts => ({
  tier,
  model,
  author,
});

describe('handoff facts', () => {
  it.each<[string, string, HandoffFacts]>([
    [
      'bold labels with the colon outside',
      '# Fix login\n**Tier**: T2\n**Model**: sonnet-4\n**Created by**: architect\n',
      facts('T2', { text: 'sonnet-4', tone: 'neutral' }, 'architect'),
    ],
    [
      'bold labels with the colon inside, any case',
      '- **TIER:** t3 extra words\n- **created BY:** planner\n',
      facts('t3', null, 'planner'),
    ],
    ['plain labels without a space after the colon', 'tier:T1\nfrom:orchestrator', facts('T1', null, 'orchestrator')],
    [
      'executed with wins over execute with and model, taking the rest of the line',
      'Model: opus\nExecute with: codex gpt-5\nExecuted with: claude opus-4 (high)\n',
      facts(null, { text: 'claude opus-4 (high)', tone: 'ok' }, null),
    ],
    [
      'execute with wins over model',
      'Model: opus\n**Execute with:** gemini 2.5 pro\n',
      facts(null, { text: 'gemini 2.5 pro', tone: 'neutral' }, null),
    ],
    ['created by wins over from', 'From: alice\nCreated by: bob\n', facts(null, null, 'bob')],
    ['a label inside another word is not a label', 'Subtier: X\nRemodel: y\nCopiedfrom: z\n', facts(null, null, null)],
    [
      'a label with nothing after it on its line gives nothing, not the next line',
      'Tier:\nModel:   \nExecuted with:\nbody text',
      facts(null, null, null),
    ],
    ['no facts at all', '# Just a heading\n\nSome text.', facts(null, null, null)],
  ])('%s', (_case, text, expected) => {
    expect(parseHandoffFacts(text)).toEqual(expected);
  });
});
