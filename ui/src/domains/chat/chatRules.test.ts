import { describe, expect, it } from 'vitest';
import type { ModelEntry } from '../../state';
import { chatSettings, FALLBACK_MODEL, sentMessages, shortModelName, withReply, type ChatMessage } from './chatRules';

const entry = (id: string, priority: number, enabled: boolean): ModelEntry => ({ id, name: id, priority, enabled });

describe('which model answers', () => {
  it.each<[string, ModelEntry[], string]>([
    [
      'the first enabled entry of the chain',
      [entry('a/one', 1, false), entry('b/two', 2, true), entry('c/three', 3, true)],
      'b/two',
    ],
    [
      'chain order, not list order',
      [entry('late/x', 3, true), entry('early/y', 2, true), entry('off/z', 1, false)],
      'early/y',
    ],
    ['the fallback when none is enabled', [entry('a/one', 1, false)], FALLBACK_MODEL],
    ['the fallback for an empty chain', [], FALLBACK_MODEL],
  ])('%s', (_case, models, model) => {
    expect(chatSettings({ apiKey: 'sk', models }).model).toBe(model);
  });

  it('is configured only with a key', () => {
    expect(chatSettings({ apiKey: '', models: [] }).configured).toBe(false);
    expect(chatSettings({ apiKey: 'sk-or-1', models: [] })).toEqual({
      configured: true,
      apiKey: 'sk-or-1',
      model: FALLBACK_MODEL,
    });
  });
});

describe('the messages sent', () => {
  const conversation = (count: number): ChatMessage[] =>
    Array.from({ length: count }, (_, i) =>
      i % 2 ? { role: 'assistant', content: `a${i}`, model: 'x/y' } : { role: 'user', content: `q${i}` },
    );

  it('are the last 20, the new question last, without the model', () => {
    const sent = sentMessages([...conversation(30), { role: 'user', content: 'new' }]);
    expect(sent).toHaveLength(20);
    expect(sent[0]).toEqual({ role: 'assistant', content: 'a11' });
    expect(sent.at(-1)).toEqual({ role: 'user', content: 'new' });
    expect(sent.every((message) => Object.keys(message).join() === 'role,content')).toBe(true);
  });

  it('are all of a short conversation', () => {
    expect(sentMessages(conversation(3)).map((m) => m.content)).toEqual(['q0', 'a1', 'q2']);
  });
});

describe('the reply in the conversation', () => {
  const question: ChatMessage = { role: 'user', content: 'hi' };
  it.each<[string, ChatMessage[], ChatMessage[]]>([
    [
      'starts an assistant message after the question',
      [question],
      [question, { role: 'assistant', content: 'so far', model: 'm/full' }],
    ],
    [
      'replaces the text of the assistant message being written',
      [question, { role: 'assistant', content: 'so', model: 'm/full' }],
      [question, { role: 'assistant', content: 'so far', model: 'm/full' }],
    ],
    ['starts again, whole, after a clear', [], [{ role: 'assistant', content: 'so far', model: 'm/full' }]],
  ])('%s', (_case, before, after) => {
    expect(withReply(before, 'so far', 'm/full')).toEqual(after);
  });
});

it.each([
  ['anthropic/claude-sonnet-4', 'claude-sonnet-4'],
  ['meta-llama/llama-4-scout:free', 'llama-4-scout:free'],
  ['plain', 'plain'],
])('the short name of %s is %s', (model, short) => {
  expect(shortModelName(model)).toBe(short);
});
