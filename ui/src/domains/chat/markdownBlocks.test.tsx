import fc from 'fast-check';
import { renderToStaticMarkup } from 'react-dom/server';
import { beforeAll, describe, expect, it } from 'vitest';
import { HANDOFF_MARKS, loadMarkdownRenderer, Markdown } from '../../shared';
import { growingBlockParts, markdownBlocks, markdownSections, standAloneBlocks } from './markdownBlocks';

beforeAll(loadMarkdownRenderer);

/** The HTML a part is drawn as, without its box. */
const html = (text: string) =>
  renderToStaticMarkup(<Markdown text={text} marks={HANDOFF_MARKS} />)
    .replace(/^<div[^>]*>|<\/div>$/g, '')
    // Line feeds between blocks are not drawn.
    .replace(/\s*\n\s*/g, '')
    // A list holding a task item is marked as a whole, which changes nothing that shows once marks are drawn.
    .replace(/<ul class="contains-task-list">/g, '<ul>');

describe('blocks of a reply being written', () => {
  it.each<[string, string, string[]]>([
    ['paragraphs at blank lines', 'one\ntwo\n\nthree', ['one\ntwo', 'three']],
    ['runs of blank lines make no empty block', '\n\none\n\n\n\ntwo\n', ['one', 'two']],
    ['a table stays whole', '| a |\n|---|\n| 1 |\n\nafter', ['| a |\n|---|\n| 1 |', 'after']],
    [
      'a code fence keeps its blank lines',
      '```ts\nconst a = 1;\n\nconst b = 2;\n```\n\nafter',
      ['```ts\nconst a = 1;\n\nconst b = 2;\n```', 'after'],
    ],
    ['an unclosed fence holds the rest', 'before\n\n~~~\ncode\n\nmore', ['before', '~~~\ncode\n\nmore']],
    ['a shorter fence does not close a longer one', '````\n```\n\n````\n\nx', ['````\n```\n\n````', 'x']],
    ['a tilde fence is not closed by backticks', '~~~\n```\n\n~~~', ['~~~\n```\n\n~~~']],
    [
      'a heading stays with the block after it',
      '# Title\n\n\n## Part\n\ntext\n\nmore',
      ['# Title\n\n## Part\n\ntext', 'more'],
    ],
    ['and so do a rule and a setext heading', 'a\n\n***\n\nb\n\nTitle\n---\n\nc', ['a', '***\n\nb', 'Title\n---\n\nc']],
    ['a heading at the end is a block of its own', 'text\n\n## Next\n\n', ['text', '## Next']],
  ])('%s', (_case, text, blocks) => {
    expect(markdownBlocks(text)).toEqual(blocks);
  });

  it('keeps the text of complete blocks the same as the reply grows', () => {
    const early = markdownBlocks('# Title\n\nfirst para\n\nsec');
    const later = markdownBlocks('# Title\n\nfirst para\n\nsecond para grows');
    expect(later.slice(0, -1)).toEqual(early.slice(0, -1));
    expect(later).toHaveLength(2);
  });
});

describe('sections of a reply', () => {
  it.each<[string, string, string[]]>([
    ['a heading after a blank line starts one', 'intro\n\n## Part\nbody', ['intro\n', '## Part\nbody']],
    ['a heading at the start makes no empty one', '# Title\n\ntext', ['# Title\n\ntext']],
    ['a heading right under a line does not', 'intro\n## Part', ['intro\n## Part']],
    [
      'a fence and a thematic break after a blank line do',
      'a\n\n```\nx\n```\n\n- - -\nb',
      ['a\n', '```\nx\n```\n', '- - -\nb'],
    ],
    ['nothing inside a fence does', '```\n\n# not a heading\n```', ['```\n\n# not a heading\n```']],
    [
      'a fence line with an info string does not close a fence',
      '```\n```ts\n\n# code\n```',
      ['```\n```ts\n\n# code\n```'],
    ],
    ['an indented heading does not', '- item\n\n  ## inside the item', ['- item\n\n  ## inside the item']],
    [
      'a link definition keeps the document whole',
      'see [x]\n\n# Part\n\n[x]: https://example.org',
      ['see [x]\n\n# Part\n\n[x]: https://example.org'],
    ],
    ['an HTML comment keeps the document whole', '<!-- a\n\n# b -->', ['<!-- a\n\n# b -->']],
  ])('%s', (_case, text, sections) => {
    expect(markdownSections(text)).toEqual(sections);
  });

  const LINES = [
    '',
    '',
    '',
    '# Title',
    '## Part',
    '###### Small',
    '#no space',
    'plain text',
    'text with **bold** and `code`',
    '- item',
    '  - nested item',
    '* star item',
    '1. first',
    '- [x] done',
    '  continuation',
    '> quoted',
    '```',
    '~~~',
    '```ts',
    '    indented code',
    '---',
    '***',
    '- - -',
    'Setext',
    '===',
    '| a | b |',
    '|---|---|',
    '| 1 | 2 |',
    '<div>html</div>',
    '[a link](https://example.org)',
    'text[^1]',
    '[^1]: a note',
    '[ref]: https://example.org',
  ];

  it('draws any document the same in sections as whole', () => {
    fc.assert(
      fc.property(fc.array(fc.constantFrom(...LINES), { maxLength: 40 }), (lines) => {
        const text = lines.join('\n');
        expect(markdownSections(text).map(html).join('')).toBe(html(text));
      }),
      { numRuns: 400 },
    );
  }, 60000);

  it('draws a section the same block by block as whole whenever its blocks may stand alone', () => {
    let standing = 0;
    fc.assert(
      fc.property(fc.array(fc.constantFrom(...LINES), { maxLength: 40 }), (lines) => {
        const text = lines.join('\n');
        const blocks = standAloneBlocks(text);
        if (blocks === null) return;
        standing += 1;
        expect(blocks.map(html).join('')).toBe(html(text));
      }),
      { numRuns: 600 },
    );
    // The rule must not hide behind refusing every document.
    expect(standing).toBeGreaterThan(100);
  }, 60000);

  it.each<[string, string, boolean]>([
    [
      'an answer of headings, lists, tables and code',
      '## Plan\n\n- a\n- b\n\n| a |\n|---|\n| 1 |\n\n```\nx\n```\n\ntext',
      true,
    ],
    ['a list item after a list joins it as a loose list', '- a\n\n- b', false],
    ['an item after a paragraph ending in a list too', 'text\n- a\n\n1. b', false],
    ['an indented block continues the item above', '- a\n\n  more of a', false],
    ['a link definition reaches across blocks', '[x]\n\n[x]: https://example.org', false],
  ])('%s: stands alone %s', (_case, text, stands) => {
    expect(standAloneBlocks(text) !== null).toBe(stands);
  });
});

describe('the block being written, in parts', () => {
  const items = (from: number, to: number, marker = '-') =>
    Array.from({ length: to - from + 1 }, (_, at) => `${marker === '.' ? `${from + at}.` : marker} item ${from + at}`);

  it.each<[string, string[], string[][]]>([
    ['a list is cut before every tenth item', items(1, 23), [items(1, 10), items(11, 20), items(21, 23)]],
    [
      'a heading stays with the first items',
      ['## Part', '', ...items(1, 11)],
      [['## Part', '', ...items(1, 10)], items(11, 11)],
    ],
    [
      'nested items and continuations are no cut',
      [...items(1, 9), '  - nested', '  more', ...items(10, 11)],
      [[...items(1, 9), '  - nested', '  more', ...items(10, 10)], items(11, 11)],
    ],
    ['an ordered list keeps its numbers', items(1, 12, '.'), [items(1, 10, '.'), items(11, 12, '.')]],
    [
      'another marker or a line of text ends the cutting',
      [...items(1, 10), '* other', ...items(11, 21)],
      [[...items(1, 10), '* other', ...items(11, 21)]],
    ],
    ['a paragraph is one part', ['some text', 'more text'], [['some text', 'more text']]],
  ])('%s', (_case, block, parts) => {
    expect(growingBlockParts(block.join('\n'))).toEqual(parts.map((lines) => lines.join('\n')));
  });

  // Mostly items of one list, so that most lists are long enough to be cut.
  const LIST_LINES = [
    '- item',
    '- item',
    '- item',
    '- item',
    '- item',
    '- [x] done',
    '  - nested item',
    '  continuation',
  ];
  const OTHER_LINES = ['* star item', '1. first', '2) second', 'plain text', '> quoted', '# Title'];

  it('draws the same list in parts as whole, but for where one list part ends and the next begins', () => {
    let cut = 0;
    const line = fc.oneof(
      { arbitrary: fc.constantFrom(...LIST_LINES), weight: 30 },
      { arbitrary: fc.constantFrom(...OTHER_LINES), weight: 1 },
    );
    fc.assert(
      fc.property(fc.boolean(), fc.array(line, { minLength: 12, maxLength: 60 }), (heading, lines) => {
        const block = [...(heading ? ['## Part', ''] : []), ...lines].join('\n');
        const parts = growingBlockParts(block).map(html);
        if (parts.length > 1) cut += 1;
        // Where one part ends and the next begins, one list is drawn as two: take that seam out.
        const joined = parts
          .map((part, at) => (at > 0 ? part.replace(/^<[uo]l( start="\d+")?>/, '') : part))
          .map((part, at) => (at < parts.length - 1 ? part.replace(/<\/[uo]l>$/, '') : part))
          .join('');
        expect(joined).toBe(html(block));
      }),
      { numRuns: 300 },
    );
    expect(cut).toBeGreaterThan(100);
  }, 60000);
});
