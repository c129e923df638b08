import { describe, expect, it } from 'vitest';
import { changeMark, commitChips, diffLineKind, fileCountText, splitPath, type DiffLineKind } from './changeMarks';

describe('change marks', () => {
  it.each([
    ['modified', 'M', 'warn'],
    ['added', 'A', 'ok'],
    ['new', 'N', 'ok'],
    ['deleted', 'D', 'bad'],
    ['renamed', 'R', 'accent'],
    ['copied', 'M', 'warn'],
    ['__proto__', 'M', 'warn'],
  ])('%s is %s in --%s', (status, letter, tone) => {
    expect(changeMark(status)).toEqual({ letter, colour: `var(--${tone})`, fill: `var(--${tone}-soft)` });
  });
});

describe('diff lines', () => {
  it.each<[string, DiffLineKind]>([
    ['+added', 'added'],
    ['+', 'added'],
    ['++double plus is still an addition', 'added'],
    ['+++ b/src/a.ts', 'other'],
    ['-removed', 'removed'],
    ['--- a/src/a.ts', 'other'],
    ['@@ -1,3 +1,4 @@', 'hunk'],
    [' context', 'other'],
    ['', 'other'],
    ['diff --git a/x b/x', 'other'],
  ])('%j is %s', (line, kind) => {
    expect(diffLineKind(line)).toBe(kind);
  });
});

describe('change and commit rows', () => {
  it.each([
    ['src/app/page.tsx', 'page.tsx', 'src/app/'],
    ['README.md', 'README.md', ''],
  ])('%s shows %s then %j', (path, name, directory) => {
    expect(splitPath(path)).toEqual({ name, directory });
  });

  it.each<[string[], string[], number]>([
    [['a/x.ts', 'y.ts'], ['x.ts', 'y.ts'], 0],
    [['1', '2', '3', 'a/4'], ['1', '2', '3', '4'], 0],
    [['1', '2', '3', '4', '5', '6'], ['1', '2', '3', '4'], 2],
  ])('files %j give chips %j and %i more', (files, chips, more) => {
    expect(commitChips(files)).toEqual({ chips, more });
  });

  it.each([
    [0, '0 files'],
    [1, '1 file'],
    [2, '2 files'],
  ])('%i counts as %s', (count, text) => {
    expect(fileCountText(count)).toBe(text);
  });
});
