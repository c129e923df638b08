// How the Context panel draws a changed file and the lines of its diff.

export interface ChangeMark {
  letter: string;
  /** Text and fill colours, as design tokens. */
  colour: string;
  fill: string;
}

const mark = (letter: string, tone: 'ok' | 'warn' | 'bad' | 'accent'): ChangeMark => ({
  letter,
  colour: `var(--${tone})`,
  fill: `var(--${tone}-soft)`,
});

const MARKS: Readonly<Record<string, ChangeMark>> = {
  modified: mark('M', 'warn'),
  added: mark('A', 'ok'),
  new: mark('N', 'ok'),
  deleted: mark('D', 'bad'),
  renamed: mark('R', 'accent'),
};

/** The mark at the right of a change row; a status the panel does not know counts as modified. */
export function changeMark(status: string): ChangeMark {
  return Object.hasOwn(MARKS, status) ? (MARKS[status] as ChangeMark) : (MARKS.modified as ChangeMark);
}

export type DiffLineKind = 'added' | 'removed' | 'hunk' | 'other';

/** Added and removed lines, but not the "+++" and "---" file headers; "@@" hunk headers; everything else. */
export function diffLineKind(line: string): DiffLineKind {
  if (line.startsWith('+') && !line.startsWith('+++')) return 'added';
  if (line.startsWith('-') && !line.startsWith('---')) return 'removed';
  if (line.startsWith('@@')) return 'hunk';
  return 'other';
}

export const DIFF_LINE_COLOUR: Readonly<Record<DiffLineKind, string>> = {
  added: 'var(--ok)',
  removed: 'var(--bad)',
  hunk: 'var(--accent)',
  other: 'var(--text-3)',
};

/** A change row shows the file's name, then its directory with a trailing "/" (empty at the top level). */
export function splitPath(path: string): { name: string; directory: string } {
  const cut = path.lastIndexOf('/');
  return cut < 0 ? { name: path, directory: '' } : { name: path.slice(cut + 1), directory: path.slice(0, cut + 1) };
}

/** A commit's file chips: the last path part of up to four files, and how many more there are. */
export function commitChips(files: readonly string[]): { chips: string[]; more: number } {
  return { chips: files.slice(0, 4).map((file) => splitPath(file).name), more: Math.max(files.length - 4, 0) };
}

export const fileCountText = (count: number): string => `${count} ${count === 1 ? 'file' : 'files'}`;
