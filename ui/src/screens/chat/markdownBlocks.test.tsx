import fc from 'fast-check';
import { renderToStaticMarkup } from 'react-dom/server';
import { beforeAll, describe, expect, it } from 'vitest';
import { HANDOFF_MARKS, loadMarkdownRenderer, Markdown } from '../../shared';
import { markdownBlocks, markdownSections } from './markdownBlocks';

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

describe('sections of a reply', () => {
  beforeAll(loadMarkdownRenderer);

  it.each<[string, string, string[]]>([
    ['a heading after a blank line starts one', 'intro\n\n## Part\nbody', ['intro\n', '## Part\nbody']],
    ['a heading at the start makes no empty one', '# Title\n\ntext', ['# Title\n\ntext']],
    ['a heading right under a line does not', 'intro\n## Part', ['intro\n## Part']],
    ['a fence and a thematic break after a blank line do', 'a\n\n```\nx\n```\n\n- - -\nb', ['a\n', '```\nx\n```\n', '- - -\nb']],
    ['nothing inside a fence does', '```\n\n# not a heading\n```', ['```\n\n# not a heading\n```']],
    ['a fence line with an info string does not close a fence', '```\n```ts\n\n# code\n```', ['```\n```ts\n\n# code\n```']],
    ['an indented heading does not', '- item\n\n  ## inside the item', ['- item\n\n  ## inside the item']],
    ['a link definition keeps the document whole', 'see [x]\n\n# Part\n\n[x]: https://example.org', ['see [x]\n\n# Part\n\n[x]: https://example.org']],
    ['an HTML comment keeps the document whole', '<!-- a\n\n# b -->', ['<!-- a\n\n# b -->']],
  ])('%s', (_case, text, sections) => {
    expect(markdownSections(text)).toEqual(sections);
  });

  const LINES = [
    '', '', '', '# Title', '## Part', '###### Small', '#no space', 'plain text', 'text with **bold** and `code`',
    '- item', '  - nested item', '* star item', '1. first', '- [x] done', '  continuation', '> quoted', '```', '~~~',
    '```ts', '    indented code', '---', '***', '- - -', 'Setext', '===', '| a | b |', '|---|---|', '| 1 | 2 |',
    '<div>html</div>', '[a link](https://example.org)', 'text[^1]', '[^1]: a note', '[ref]: https://example.org',
  ];
  const html = (text: string) =>
    renderToStaticMarkup(<Markdown text={text} marks={HANDOFF_MARKS} />)
      .replace(/^<div[^>]*>|<\/div>$/g, '')
      // Line feeds between blocks are not drawn.
      .replace(/\s*\n\s*/g, '');

  it('draws any document the same in sections as whole', () => {
    fc.assert(
      fc.property(fc.array(fc.constantFrom(...LINES), { maxLength: 40 }), (lines) => {
        const text = lines.join('\n');
        expect(markdownSections(text).map(html).join('')).toBe(html(text));
      }),
      { numRuns: 400 },
    );
  }, 60000);
});
