import { describe, expect, it } from 'vitest';
import { markdownBlocks } from './markdownBlocks';

describe('blocks of a reply being written', () => {
  it.each<[string, string, string[]]>([
    ['paragraphs at blank lines', 'one\ntwo\n\nthree', ['one\ntwo', 'three']],
    ['runs of blank lines make no empty block', '\n\none\n\n\n\ntwo\n', ['one', 'two']],
    ['a table stays whole', '| a |\n|---|\n| 1 |\n\nafter', ['| a |\n|---|\n| 1 |', 'after']],
    ['a code fence keeps its blank lines', '```ts\nconst a = 1;\n\nconst b = 2;\n```\n\nafter', ['```ts\nconst a = 1;\n\nconst b = 2;\n```', 'after']],
    ['an unclosed fence holds the rest', 'before\n\n~~~\ncode\n\nmore', ['before', '~~~\ncode\n\nmore']],
    ['a shorter fence does not close a longer one', '````\n```\n\n````\n\nx', ['````\n```\n\n````', 'x']],
    ['a tilde fence is not closed by backticks', '~~~\n```\n\n~~~', ['~~~\n```\n\n~~~']],
  ])('%s', (_case, text, blocks) => {
    expect(markdownBlocks(text)).toEqual(blocks);
  });

  it('keeps the text of complete blocks the same as the reply grows', () => {
    const early = markdownBlocks('# Title\n\nfirst para\n\nsec');
    const later = markdownBlocks('# Title\n\nfirst para\n\nsecond para grows');
    expect(later.slice(0, 2)).toEqual(early.slice(0, 2));
  });
});
