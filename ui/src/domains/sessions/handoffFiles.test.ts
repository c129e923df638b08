import { describe, expect, it } from 'vitest';
import { handoffFiles } from './handoffFiles';

const listed = (...pairs: [string, string][]) => pairs.map(([path, status]) => ({ path, status }));
const mentioned = (...paths: string[]) => paths.map((path) => ({ path, status: 'mentioned' }));

describe('handoff files', () => {
  it.each<[string, string, ReturnType<typeof listed>]>([
    [
      'the Files section, with dash, em dash and no description',
      [
        '# Task',
        'Touch src/other.ts as well.',
        '## Files',
        '- `src/app/page.tsx` - add the form',
        '* `src/api/login.ts` — new',
        '- `README.md`',
        '- src/not-in-backticks.ts - skipped',
        'Some prose under the list',
        '## Steps',
        '- `src/after.ts` - outside the section',
      ].join('\n'),
      listed(['src/app/page.tsx', 'add the form'], ['src/api/login.ts', 'new'], ['README.md', 'listed']),
    ],
    ['a rule ends the section', '## Files\n- `a.ts` - one\n---\n- `b.ts` - two\n', listed(['a.ts', 'one'])],
    [
      'a deeper heading does not end the section',
      '## Files\n### Frontend\n- `a.tsx`\n### Backend\n- `b.py` - api\n',
      listed(['a.tsx', 'listed'], ['b.py', 'api']),
    ],
    [
      'a path listed twice gives its first entry',
      '## Files\n- `a.ts` - first\n- `a.ts` - again\n',
      listed(['a.ts', 'first']),
    ],
    [
      'a path mentioned twice, without a Files section, gives one entry',
      'Edit src/app/page.tsx to add the form.\nThen check `src/app/page.tsx` again (and lib/util.js), config.json; done',
      mentioned('src/app/page.tsx', 'lib/util.js', 'config.json'),
    ],
    [
      'an empty Files section falls back to the mentions',
      '## Files\nnone yet\n## Notes\nsee docs/plan.md; and web/app.vue\n',
      mentioned('docs/plan.md', 'web/app.vue'),
    ],
    [
      'a path at the start of the text or of a line counts',
      'index.html is old\nsrc/main.ts too',
      mentioned('index.html', 'src/main.ts'),
    ],
    [
      'paths glued to other text, unknown extensions and lookalikes do not count',
      'see(a.ts) x:b.ts c.tsx2 notes.txt https://host/app.js build.rs end.tsx. data.json',
      mentioned('data.json'),
    ],
    ['nothing to find', 'No files here.', []],
  ])('%s', (_case, document, expected) => {
    expect(handoffFiles(document)).toEqual(expected);
  });

  it('reads a document written with Windows line ends', () => {
    expect(handoffFiles('## Files\r\n- `a.ts` - one\r\n## Next\r\n')).toEqual(listed(['a.ts', 'one']));
    expect(handoffFiles('see a.ts\r\nand b.ts\r\n')).toEqual(mentioned('a.ts', 'b.ts'));
  });
});
