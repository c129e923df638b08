// The files a handoff touches, read from its document for the code graph: the "## Files" list when the document
// has one, else every path it mentions.

export interface HandoffFile {
  path: string;
  /** The list's description of the file, "listed" when it gives none, or "mentioned" for a path found in the text. */
  status: string;
}

const FILES_HEADING = /^## Files[ \t]*$/;
const SECTION_END = /^(## |---)/;
// "- `path`" or "* `path`", then optionally a dash or an em dash and a description.
const LISTED_FILE = /^[-*] `([^`]+)`[ \t]*(?:[-—][ \t]*(.*))?/;
const EXTENSIONS = 'ts|tsx|js|jsx|py|css|html|json|toml|yaml|yml|sql|sh|md|vue|svelte';
// Directory parts and a file name with a known extension, starting a line or after a space or backtick, and
// ending at a backtick, a space, the end of a line, or ")", "," or ";".
const MENTIONED_PATH = new RegExp(`(?<=^|[ \`])((?:[\\w.-]+/)*[\\w.-]+\\.(?:${EXTENSIONS}))(?=[\` \\r),;]|$)`, 'gm');

function filesSection(lines: readonly string[]): string[] | null {
  const start = lines.findIndex((line) => FILES_HEADING.test(line));
  if (start < 0) return null;
  const rest = lines.slice(start + 1);
  const end = rest.findIndex((line) => SECTION_END.test(line));
  return end < 0 ? rest : rest.slice(0, end);
}

function distinct(files: HandoffFile[]): HandoffFile[] {
  const seen = new Set<string>();
  return files.filter((file) => !seen.has(file.path) && seen.add(file.path));
}

function listedFiles(section: readonly string[]): HandoffFile[] {
  const files: HandoffFile[] = [];
  for (const line of section) {
    const found = LISTED_FILE.exec(line.trimEnd());
    if (found?.[1]) files.push({ path: found[1], status: found[2]?.trim() || 'listed' });
  }
  return files;
}

function mentionedFiles(text: string): HandoffFile[] {
  return [...text.matchAll(MENTIONED_PATH)].map((found) => ({ path: found[1] ?? '', status: 'mentioned' }));
}

/** One entry per path, in the order the document first gives it. */
export function handoffFiles(document: string): HandoffFile[] {
  const section = filesSection(document.split(/\r?\n/));
  const listed = section ? listedFiles(section) : [];
  return distinct(listed.length > 0 ? listed : mentionedFiles(document));
}
