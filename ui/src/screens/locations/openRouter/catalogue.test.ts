import { describe, expect, it } from 'vitest';
import { catalogueOf, contextLabel, familyRank, freeCatalogue, listedModels, type CatalogueModel } from './catalogue';

const entry = (id: string, prompt: unknown, completion: unknown, context_length?: number) => ({
  id,
  name: id.toUpperCase(),
  context_length,
  pricing: { prompt, completion },
});

describe('free detection', () => {
  it.each([
    ['zero strings', '0', '0', true],
    ['zero numbers', 0, 0, true],
    ['zero written as a decimal', '0.000', '0', true],
    ['free prompts, paid completions', '0', '0.000001', false],
    ['paid prompts, free completions', '0.0000004', '0', false],
    ['missing completion price', '0', undefined, false],
    ['unreadable price', 'free', '0', false],
    ['negative price of the auto router', '-1', '-1', false],
  ])('%s', (_, prompt, completion, free) => {
    expect(catalogueOf({ data: [entry('m', prompt, completion)] })[0]?.free).toBe(free);
  });

  it('takes no entry without an id, and reads a listing without data as empty', () => {
    expect(catalogueOf({ data: [{ name: 'no id' }, null, entry('x', '0', '0')] }).map((model) => model.id)).toEqual([
      'x',
    ]);
    expect(catalogueOf({ error: 'down' })).toEqual([]);
    expect(catalogueOf(null)).toEqual([]);
  });
});

describe('free list order', () => {
  it.each([
    ['google/gemini-2.5-flash:free', 1],
    ['meta-llama/Llama-4-Scout:free', 2],
    ['qwen/qwen3-235b:free', 3],
    ['deepseek/deepseek-r1:free', 4],
    ['mistralai/mistral-small:free', 5],
    ['google/gemini-2.0-flash:free', 100],
    ['deepseek/deepseek-v3:free', 100],
  ])('%s ranks %i', (id, rank) => {
    expect(familyRank(id)).toBe(rank);
  });

  it('sorts free models by family rank, then by context, largest first, and leaves out paid ones', () => {
    const listing = {
      data: [
        entry('other/small:free', '0', '0', 8000),
        entry('qwen/qwen3-8b:free', '0', '0', 32000),
        entry('other/large:free', '0', '0', 1_000_000),
        entry('qwen/qwen3-235b:free', '0', '0', 131072),
        entry('google/gemini-2.5-pro', '0.00000125', '0.00001', 1_048_576),
        entry('google/gemini-2.5-flash:free', '0', '0'),
      ],
    };
    expect(freeCatalogue(catalogueOf(listing)).map((model) => model.id)).toEqual([
      'google/gemini-2.5-flash:free',
      'qwen/qwen3-235b:free',
      'qwen/qwen3-8b:free',
      'other/large:free',
      'other/small:free',
    ]);
  });
});

describe('the dialog list', () => {
  const model = (id: string, name: string, free: boolean, context = 0): CatalogueModel => ({ id, name, free, context });
  const listing = [
    model('openai/gpt-5', 'GPT-5', false),
    model('other/llama-3:free', 'Llama 3', true, 8000),
    model('meta-llama/llama-4-scout:free', 'Llama 4 Scout', true, 8000),
    model('meta-llama/llama-4-maverick', 'Llama 4 Maverick', false),
  ];

  it.each([
    ['free', '', ['meta-llama/llama-4-scout:free', 'other/llama-3:free']],
    ['free', 'SCOUT', ['meta-llama/llama-4-scout:free']],
    ['all', '', ['openai/gpt-5', 'other/llama-3:free', 'meta-llama/llama-4-scout:free', 'meta-llama/llama-4-maverick']],
    ['all', 'Meta-Llama/', ['meta-llama/llama-4-scout:free', 'meta-llama/llama-4-maverick']],
    ['all', 'maverick', ['meta-llama/llama-4-maverick']],
    ['free', 'gpt', []],
  ] as const)('%s models filtered by %j', (shown, filter, ids) => {
    expect(listedModels(listing, shown, filter).map((listed) => listed.id)).toEqual(ids);
  });
});

it.each([
  [131072, '131K ctx'],
  [0, '0K ctx'],
  [1499, '1K ctx'],
  [1500, '2K ctx'],
])('a context of %i tokens reads %s', (context, label) => {
  expect(contextLabel(context)).toBe(label);
});
