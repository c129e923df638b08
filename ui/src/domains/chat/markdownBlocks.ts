// A long reply is drawn in pieces, so that a new piece of the reply costs the parse of its end only: Markdown is
// parsed a few hundred lines a second, and a 2,000-line reply drawn again whole would hold the window a second.

const FENCE = /^ {0,3}(`{3,}|~{3,})(.*)$/;

/** Where a fence opens or closes on this line, the fence now open ('' when none). */
function fenceAfter(line: string, fence: string): string {
  const found = FENCE.exec(line);
  if (!found) return fence;
  const [, marks = '', rest = ''] = found;
  // A closing fence carries nothing after its marks; an opening one of backticks carries no backtick after them.
  if (fence) return marks[0] === fence[0] && marks.length >= fence.length && rest.trim() === '' ? '' : fence;
  return marks[0] === '`' && rest.includes('`') ? '' : marks;
}

// A heading, a fence or a thematic break at the start of a line after a blank line ends every block before it,
// so the text on either side is drawn the same alone as in one document.
const SECTION_START = /^(#{1,6}(\s|$)|`{3,}|~{3,}|([-*_])([ \t]*\3){2,}[ \t]*$)/;
// What ties distant parts of a document together: link definitions and footnotes, and the HTML blocks that run
// across blank lines.
const WHOLE_DOCUMENT_ONLY = /^ {0,3}\[[^\]]+\]:|<!--|<\?|<![A-Za-z[]|<(script|pre|style|textarea)[\s>]/im;

/**
 * The reply cut where no Markdown block can run across the cut; each section is drawn alone and looks as it does
 * in the whole document. A document with link definitions, footnotes or such HTML stays one section.
 */
export function markdownSections(text: string): string[] {
  if (WHOLE_DOCUMENT_ONLY.test(text)) return [text];
  const sections: string[] = [];
  let current: string[] = [];
  let fence = '';
  let afterBlank = false;
  for (const line of text.split('\n')) {
    if (!fence && afterBlank && SECTION_START.test(line) && current.some((kept) => kept.trim() !== '')) {
      sections.push(current.join('\n'));
      current = [];
    }
    current.push(line);
    fence = fenceAfter(line, fence);
    afterBlank = !fence && line.trim() === '';
  }
  sections.push(current.join('\n'));
  return sections;
}

// A heading or a thematic break (also a setext underline) as the last line of a block.
const HEADING_OR_RULE = /^ {0,3}(#{1,6}(\s|$)|=+[ \t]*$|([-*_])([ \t]*\3){2,}[ \t]*$)/;
const LIST_ITEM = /^ {0,3}([-+*]|\d{1,9}[.)])(\s|$)/;

/**
 * The text cut at blank lines outside fences. A heading or a rule stays with the block that follows it, so that no
 * block ends with one: drawn apart, the space between two blocks is then the one a paragraph leaves.
 */
export function markdownBlocks(text: string): string[] {
  const blocks: string[] = [];
  let current: string[] = [];
  let fence = '';
  for (const line of text.split('\n')) {
    fence = fenceAfter(line, fence);
    if (fence || line.trim() !== '') {
      current.push(line);
      continue;
    }
    const last = current.at(-1);
    if (last === undefined || last === '') continue;
    if (HEADING_OR_RULE.test(last)) current.push('');
    else {
      blocks.push(current.join('\n'));
      current = [];
    }
  }
  while (current.at(-1) === '') current.pop();
  if (current.length > 0) blocks.push(current.join('\n'));
  return blocks;
}

/**
 * The section's blocks when each block drawn alone looks as it does in the whole section, else null: a list item
 * after a block holding a list may join that list, and an indented block may continue the block before it.
 */
export function standAloneBlocks(section: string): string[] | null {
  if (WHOLE_DOCUMENT_ONLY.test(section)) return null;
  const blocks = markdownBlocks(section);
  for (let at = 1; at < blocks.length; at++) {
    const block = blocks[at] ?? '';
    if (/^[ \t]/.test(block)) return null;
    if (LIST_ITEM.test(block) && (blocks[at - 1] ?? '').split('\n').some((line) => LIST_ITEM.test(line))) return null;
  }
  return blocks;
}

const TOP_LEVEL_ITEM = /^([-+*]|\d{1,9}([.)]))[ \t]/;
const ITEMS_PER_PART = 10;

/**
 * The block being written, cut before every tenth item of its list: the items above a cut no longer change, so only
 * the part with the newest items is parsed again as the list grows. Drawn apart, each part's list is drawn as the
 * rest of the one before. The cutting stops at anything else that starts a line, which may end the list.
 */
export function growingBlockParts(block: string): string[] {
  const lines = block.split('\n');
  const parts: string[] = [];
  let kind: string | undefined;
  let items = 0;
  let start = 0;
  for (let at = 0; at < lines.length; at++) {
    const line = lines[at] ?? '';
    const item = TOP_LEVEL_ITEM.exec(line);
    if (kind === undefined && !item) continue;
    const itemKind = item ? (item[2] ?? item[1]) : undefined;
    if (kind === undefined) kind = itemKind;
    else if (itemKind !== kind) {
      if (/^\S/.test(line)) break;
      continue;
    }
    if (items > 0 && items % ITEMS_PER_PART === 0) {
      parts.push(lines.slice(start, at).join('\n'));
      start = at;
    }
    items += 1;
  }
  parts.push(lines.slice(start).join('\n'));
  return parts;
}
