import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { parseHandoffFacts } from './handoffFacts';
import { handoffFiles } from './handoffFiles';

// Handoff documents are written by agents: any text at all must be read without an exception, and what the
// readers give back must come from the text. Lines are drawn from pieces that real documents hold, so the
// interesting paths (the files section, labels in bold, paths with extensions) are reached often.
const piece = fc.constantFrom(
  '## Files',
  '## Notes',
  '---',
  '- `src/app.ts` — entry',
  '* `api/routes.py`',
  '- `',
  '`',
  '**Tier**: 2',
  '**Tier:** high',
  'Tier:',
  'Model: claude',
  'Executed with: codex (gpt-5)',
  'Execute with:',
  'Created by: ada',
  'From: **bob**',
  'see web/index.html,',
  ' lib/x.sql;',
  '(docs/a.md)',
  '\r',
  '**',
  '\u00e9t\u00e9',
  '\t',
  ' ',
);
const line = fc.oneof(
  fc.string(),
  fc.array(piece, { maxLength: 4 }).map((parts) => parts.join(' ')),
);
const documentText = fc.array(line, { maxLength: 25 }).map((lines) => lines.join('\n'));

describe('handoff document readers with any text', () => {
  it('list each file once, with a path that the document holds', () => {
    fc.assert(
      fc.property(documentText, (text) => {
        const files = handoffFiles(text);
        const paths = files.map((file) => file.path);
        expect(new Set(paths).size).toBe(paths.length);
        for (const file of files) {
          expect(file.path).not.toBe('');
          expect(text).toContain(file.path);
          expect(file.status).not.toBe('');
        }
      }),
      { numRuns: 500 },
    );
  });

  it('read facts that are one trimmed, non-empty line of the document', () => {
    fc.assert(
      fc.property(documentText, (text) => {
        const facts = parseHandoffFacts(text);
        for (const value of [facts.tier, facts.model?.text, facts.author]) {
          if (value === null || value === undefined) continue;
          expect(value).not.toBe('');
          expect(value).toBe(value.trim());
          expect(value).not.toMatch(/\n/);
        }
      }),
      { numRuns: 500 },
    );
  });
});
