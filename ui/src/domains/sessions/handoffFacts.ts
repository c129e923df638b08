// The facts the handoff dialog shows beside its toolbar, read from the document's "Label: value" lines.

import type { Tone } from '../../shared';

export interface HandoffFacts {
  tier: string | null;
  /** The agent or model that ran the handoff (ok) or is meant to run it (neutral). */
  model: { text: string; tone: Tone } | null;
  /** Who wrote the handoff, shown as "by " and the name. */
  author: string | null;
}

const escapeRegExp = (text: string): string => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * Finds `label` as a word, in any case, bare or in bold ("**Tier**:" and "**Tier:**" both count), then a colon
 * and optional spaces, and gives the value: the next word, or the rest of the line.
 */
function fact(text: string, label: string, value: 'word' | 'line'): string | null {
  const name = escapeRegExp(label);
  const valuePattern = value === 'word' ? '([^\\s*]+)' : '([^\\n]*)';
  const pattern = new RegExp(`(?<![\\w*])(?:\\*\\*)?${name}(?:\\*\\*:|:\\*\\*|:)[ \\t]*${valuePattern}`, 'i');
  const found = pattern.exec(text)?.[1]?.replace(/\*\*$/, '').trim();
  return found ? found : null;
}

export function parseHandoffFacts(text: string): HandoffFacts {
  const executed = fact(text, 'Executed with', 'line');
  const planned = executed === null ? (fact(text, 'Execute with', 'line') ?? fact(text, 'Model', 'word')) : null;
  return {
    tier: fact(text, 'Tier', 'word'),
    model:
      executed !== null ? { text: executed, tone: 'ok' } : planned !== null ? { text: planned, tone: 'neutral' } : null,
    author: fact(text, 'Created by', 'word') ?? fact(text, 'From', 'word'),
  };
}
