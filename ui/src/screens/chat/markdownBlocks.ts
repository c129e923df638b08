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

export function markdownBlocks(text: string): string[] {
  const blocks: string[] = [];
  let current: string[] = [];
  let fence = '';
  for (const line of text.split('\n')) {
    fence = fenceAfter(line, fence);
    if (!fence && line.trim() === '' && current.length > 0) {
      blocks.push(current.join('\n'));
      current = [];
    } else if (fence || line.trim() !== '') {
      current.push(line);
    }
  }
  if (current.length > 0) blocks.push(current.join('\n'));
  return blocks;
}
