import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { replyReader } from './chatReplyLines';

const event = (content: unknown) => `data: ${JSON.stringify({ choices: [{ delta: { content } }] })}\n\n`;
const bytes = (text: string) => new TextEncoder().encode(text);

/** Feeds the chunks one by one and returns the reply they make, ending the stream after the last. */
function replyOf(chunks: Uint8Array[]): string {
  const reader = replyReader();
  return chunks.map((chunk) => reader.push(chunk)).join('') + reader.end();
}

/** The bytes of `text` cut at the given byte offsets. */
function cut(text: string, ...at: number[]): Uint8Array[] {
  const all = bytes(text);
  at.sort((a, b) => a - b);
  return [0, ...at].map((start, index) => all.slice(start, at[index] ?? all.length));
}

const twoPieces = `: OPENROUTER PROCESSING\n\n${event('Hello')}${event(', world')}data: [DONE]\n\n`;

describe('streamed reply lines', () => {
  it.each<[string, Uint8Array[], string]>([
    ['whole lines in one chunk', [bytes(twoPieces)], 'Hello, world'],
    ['cut inside "data: "', cut(twoPieces, twoPieces.indexOf('data: ') + 3), 'Hello, world'],
    ['cut right after "data"', cut(twoPieces, twoPieces.lastIndexOf('data: {') + 4), 'Hello, world'],
    [
      'cut into single bytes',
      cut(twoPieces, ...Array.from({ length: twoPieces.length - 1 }, (_, i) => i + 1)),
      'Hello, world',
    ],
    ['[DONE] carries nothing', [bytes('data: [DONE]\n')], ''],
    ['unparsable lines are skipped', [bytes(`data: {"choices": [\ndata: nonsense\n${event('kept')}`)], 'kept'],
    ['a last line without a line feed', [bytes(event('first') + event('last').trimEnd())], 'firstlast'],
    ['a blank unfinished line at the end', [bytes(event('only') + '   ')], 'only'],
    ['empty and non-string content', [bytes(event('') + event(42) + event(null) + 'data: {}\n' + 'data: null\n')], ''],
    ['lines without "data: " are ignored', [bytes(`event: x\nid: 3\n${event('y')}`)], 'y'],
    ['carriage returns before line feeds', [bytes(event('crlf').replace(/\n/g, '\r\n'))], 'crlf'],
  ])('%s', (_case, chunks, reply) => {
    expect(replyOf(chunks)).toBe(reply);
  });

  it('joins a multi-byte character cut between chunks', () => {
    const text = event('Grüße 🎉 ✓');
    const emoji = bytes(text).indexOf(0xf0);
    expect(replyOf(cut(text, emoji + 1, emoji + 3, bytes(text).indexOf(0xc3) + 1))).toBe('Grüße 🎉 ✓');
  });

  it('hands out each piece once, as soon as its line is complete', () => {
    const reader = replyReader();
    expect(reader.push(bytes(event('a').slice(0, 10)))).toBe('');
    expect(reader.push(bytes(event('a').slice(10)))).toBe('a');
    expect(reader.push(bytes(event('b')))).toBe('b');
    expect(reader.end()).toBe('');
  });
});

describe('streamed reply lines, however the bytes are cut', () => {
  // A stream of reply pieces (any text, emoji and line breaks inside the JSON included) mixed with the lines a
  // stream may also carry: comments, blank lines, keep-alives, lines that are not JSON.
  const noise = fc.constantFrom(': OPENROUTER PROCESSING\n\n', '\n', 'data: {"choices": [\n', 'data: \n', 'event: x\n');
  const stream = fc.array(
    fc.oneof(
      fc.string({ unit: 'grapheme' }).map((piece) => ({ piece })),
      noise.map((line) => ({ line })),
    ),
    {
      maxLength: 20,
    },
  );

  it('gives the same reply for any cuts, and exactly the pieces in order', () => {
    fc.assert(
      fc.property(stream, fc.array(fc.nat(), { maxLength: 12 }), (parts, cutPoints) => {
        const text = parts.map((part) => ('piece' in part ? event(part.piece) : part.line)).join('');
        const expected = parts.map((part) => ('piece' in part ? part.piece : '')).join('');
        const length = bytes(text).length;
        const cuts = [...new Set(cutPoints.map((point) => (length === 0 ? 0 : point % length)))].filter(
          (point) => point > 0,
        );
        expect(replyOf(cut(text, ...cuts))).toBe(expected);
      }),
      { numRuns: 300 },
    );
  });

  it('never throws on arbitrary bytes', () => {
    fc.assert(
      fc.property(fc.array(fc.uint8Array({ maxLength: 64 }), { maxLength: 8 }), (chunks) => {
        expect(typeof replyOf(chunks)).toBe('string');
      }),
    );
  });
});
