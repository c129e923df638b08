import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { SWRConfig } from 'swr';
import { vi } from 'vitest';

// What the side-panel tests share: a fetch that answers from a table of paths and records what was asked,
// and a page with an SWR cache of its own so no answer leaks from one test into the next.

export type Answers = Record<string, () => unknown>;

export function answerFetch(answers: Answers): string[] {
  const asked: string[] = [];
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: RequestInfo | URL) => {
      const path = String(input);
      asked.push(path);
      const answer = answers[path];
      return answer ? Response.json(answer()) : new Response('missing', { status: 404 });
    }),
  );
  return asked;
}

export function renderPage(children: ReactNode) {
  return render(<SWRConfig value={{ provider: () => new Map(), dedupingInterval: 0 }}>{children}</SWRConfig>);
}
