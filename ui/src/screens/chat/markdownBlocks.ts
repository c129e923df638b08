// A reply being written, cut into Markdown blocks at blank lines outside code fences, so that the blocks already
// complete are drawn once and only the last one is parsed again as the reply grows.

const FENCE = /^ {0,3}(`{3,}|~{3,})/;

export function markdownBlocks(text: string): string[] {
  const blocks: string[] = [];
  let current: string[] = [];
  let fence = '';
  for (const line of text.split('\n')) {
    const opened = FENCE.exec(line)?.[1];
    if (opened && (!fence || (opened[0] === fence[0] && opened.length >= fence.length))) fence = fence ? '' : opened;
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
