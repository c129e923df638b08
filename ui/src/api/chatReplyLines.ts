// Reads a streamed chat answer: server-sent-event lines of JSON pieces, arriving in chunks cut anywhere (inside a
// line, inside "data: ", inside a multi-byte character).

const DATA = 'data: ';
const DONE = 'data: [DONE]';

function pieceOf(line: string): string {
  if (!line.startsWith(DATA) || line === DONE) return '';
  try {
    const event: unknown = JSON.parse(line.slice(DATA.length));
    const content = (event as { choices?: { delta?: { content?: unknown } }[] } | null)?.choices?.[0]?.delta?.content;
    return typeof content === 'string' ? content : '';
  } catch {
    // A line that is not JSON carries nothing for the reply.
    return '';
  }
}

export interface ReplyReader {
  /** The reply text carried by the lines this chunk completes. */
  push: (chunk: Uint8Array) => string;
  /** The reply text of an unfinished last line, once no chunk follows. */
  end: () => string;
}

export function replyReader(): ReplyReader {
  const decoder = new TextDecoder();
  let unfinished = '';
  return {
    push(chunk) {
      const lines = (unfinished + decoder.decode(chunk, { stream: true })).split('\n');
      unfinished = lines.pop() ?? '';
      return lines.map(pieceOf).join('');
    },
    end() {
      const last = unfinished + decoder.decode();
      unfinished = '';
      return last.trim() ? pieceOf(last) : '';
    },
  };
}
