import { act, cleanup, render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { SWRConfig } from 'swr';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { retryDelay } from './pollingRules';

// The polling hooks against a scripted fetch, on fake timers. Every test gets a fresh page cache.

vi.stubEnv('VITE_API_URL', '');
const { preloadPolledLists, useChanges, useLastPolled, useQueue, useSessions } = await import('./polling');

type Answer = () => Response | Promise<Response>;
let answers: Record<string, Answer> = {};
let requests: string[] = [];

const sessions = (...ids: string[]) => ({
  active: ids.map((id) => ({ session_id: id, status: 'running' })),
  recent: [],
});

beforeEach(() => {
  vi.useFakeTimers();
  requests = [];
  answers = {};
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string) => {
      requests.push(url);
      const answer = answers[url];
      return answer ? answer() : new Response('missing', { status: 404 });
    }),
  );
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

function Page({ children }: { children: ReactNode }) {
  return <SWRConfig value={{ provider: () => new Map() }}>{children}</SWRConfig>;
}

const count = (url: string) => requests.filter((request) => request === url).length;
const elapse = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('refresh and reuse', () => {
  it('fetches on mount, again one interval after each completed fetch, and shares one request between users', async () => {
    answers['/api/sessions/'] = () => Response.json(sessions('a'));
    function Both() {
      useSessions();
      useSessions();
      return null;
    }
    render(
      <Page>
        <Both />
      </Page>,
    );
    await elapse(0);
    expect(count('/api/sessions/')).toBe(1);
    await elapse(4990);
    expect(count('/api/sessions/')).toBe(1);
    await elapse(20);
    expect(count('/api/sessions/')).toBe(2);
  });

  it('reuses a request completed less than 2 s ago for a newly mounted user, but mutate always asks again', async () => {
    answers['/api/queue'] = () => Response.json({ items: [{ id: 'h1' }] });
    let refresh: () => Promise<unknown> = async () => undefined;
    function Queue({ id }: { id: string }) {
      const { items, mutate } = useQueue();
      refresh = mutate;
      return <p data-testid={id}>{items.length}</p>;
    }
    const view = render(
      <Page>
        <Queue id="first" />
      </Page>,
    );
    expect(view.getByTestId('first').textContent).toBe('0');
    await elapse(0);
    expect(view.getByTestId('first').textContent).toBe('1');
    await elapse(1500);
    view.rerender(
      <Page>
        <Queue id="first" />
        <Queue id="second" />
      </Page>,
    );
    await elapse(0);
    expect(count('/api/queue')).toBe(1);
    expect(view.getByTestId('second').textContent).toBe('1');
    await act(() => refresh());
    expect(count('/api/queue')).toBe(2);
  });

  it('answers the first poll with the lists asked for ahead, without asking again', async () => {
    answers['/api/sessions/'] = () => Response.json(sessions('a'));
    answers['/api/queue'] = () => Response.json({ items: [{ id: 'h1' }] });
    preloadPolledLists();
    await elapse(100);
    expect(requests).toEqual(['/api/sessions/', '/api/queue']);
    let seen: unknown[] = [];
    function Lists() {
      seen = [useSessions().data?.active.length, useQueue().items.length];
      return null;
    }
    render(
      <Page>
        <Lists />
      </Page>,
    );
    await elapse(0);
    expect(seen).toEqual([1, 1]);
    expect([count('/api/sessions/'), count('/api/queue')]).toEqual([1, 1]);
    await elapse(5010);
    expect([count('/api/sessions/'), count('/api/queue')]).toEqual([2, 2]);
  });

  it('does not fetch changes until both names are given', async () => {
    answers['/api/changes/north/api'] = () => Response.json({ changes: [], recent_commits: [] });
    let seen: unknown = 'unset';
    function Changes({ service }: { service: string }) {
      seen = useChanges('north', service).data;
      return null;
    }
    const view = render(
      <Page>
        <Changes service="" />
      </Page>,
    );
    await elapse(30000);
    expect(requests).toEqual([]);
    expect(seen).toBeUndefined();
    view.rerender(
      <Page>
        <Changes service="api" />
      </Page>,
    );
    await elapse(0);
    expect(requests).toEqual(['/api/changes/north/api']);
    expect(seen).toEqual({ changes: [], recent_commits: [] });
    await elapse(10010);
    expect(count('/api/changes/north/api')).toBe(2);
  });

  it('refetches when the window regains focus, at most once per 5 s, and at once when the network returns', async () => {
    answers['/api/changes/north/api'] = () => Response.json({ changes: [], recent_commits: [] });
    function Changes() {
      useChanges('north', 'api');
      return null;
    }
    render(
      <Page>
        <Changes />
      </Page>,
    );
    await elapse(6000);
    await act(async () => void window.dispatchEvent(new Event('focus')));
    await elapse(2000);
    await act(async () => void window.dispatchEvent(new Event('focus')));
    expect(count('/api/changes/north/api')).toBe(2);
    await elapse(1000);
    await act(async () => void window.dispatchEvent(new Event('online')));
    await elapse(0);
    expect(count('/api/changes/north/api')).toBe(3);
  });

  it('skips the periodic refetch while the page is hidden', async () => {
    answers['/api/sessions/'] = () => Response.json(sessions('a'));
    render(
      <Page>
        <SessionCount />
      </Page>,
    );
    await elapse(0);
    const visibility = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    await elapse(20000);
    expect(count('/api/sessions/')).toBe(1);
    visibility.mockReturnValue('visible');
    await elapse(5010);
    expect(count('/api/sessions/')).toBe(2);
  });
});

function SessionCount() {
  const { data, error } = useSessions();
  renders += 1;
  return (
    <p>
      <span data-testid="ids">{data?.active.map((session) => session.session_id).join(',')}</span>
      <span data-testid="error">{error?.message}</span>
    </p>
  );
}
let renders = 0;

describe('the last polled answers', () => {
  it('asks nothing of the service, and follows the answers of a poll that some screen runs', async () => {
    answers['/api/sessions/'] = () => Response.json(sessions('a', 'b'));
    answers['/api/queue'] = () => Response.json({ items: [{ id: 'h1' }] });
    function Reader() {
      const { sessions: last, queue } = useLastPolled();
      return <p data-testid="last">{`${last?.active.length ?? '-'} ${queue.length}`}</p>;
    }
    function Poller() {
      useSessions();
      useQueue();
      return null;
    }
    const view = render(
      <Page>
        <Reader />
      </Page>,
    );
    await elapse(6000);
    expect(requests).toEqual([]);
    expect(view.getByTestId('last').textContent).toBe('- 0');

    view.rerender(
      <Page>
        <Reader />
        <Poller />
      </Page>,
    );
    await elapse(0);
    expect(view.getByTestId('last').textContent).toBe('2 1');
    expect(requests).toEqual(['/api/sessions/', '/api/queue']);
  });
});

describe('failures and equal data', () => {
  it('keeps the last list on a failed fetch and retries with backoff instead of the interval', async () => {
    vi.spyOn(Math, 'random').mockReturnValue(0);
    let status = 200;
    answers['/api/sessions/'] = () =>
      status === 200 ? Response.json(sessions('a', 'b')) : new Response('', { status });
    const view = render(
      <Page>
        <SessionCount />
      </Page>,
    );
    await elapse(0);
    status = 500;
    await elapse(5010); // the refetch at 5 s fails
    expect(count('/api/sessions/')).toBe(2);
    expect(view.getByTestId('ids').textContent).toBe('a,b');
    expect(view.getByTestId('error').textContent).toBe('API error: 500');
    // First retry floor(0.5 × 2) × 5 s after the failure (10 s), the second floor(0.5 × 4) × 5 s later (20 s);
    // the interval refetch stays off while the error stands.
    await elapse(4980);
    expect(count('/api/sessions/')).toBe(2);
    await elapse(20);
    expect(count('/api/sessions/')).toBe(3);
    await elapse(9980);
    expect(count('/api/sessions/')).toBe(3);
    status = 200;
    await elapse(20);
    expect(count('/api/sessions/')).toBe(4);
    expect(view.getByTestId('error').textContent).toBe('');
  });

  it('does not redraw for data equal to what is cached', async () => {
    answers['/api/sessions/'] = () => Response.json(sessions('a'));
    renders = 0;
    render(
      <Page>
        <SessionCount />
      </Page>,
    );
    await elapse(0);
    const settled = renders;
    await elapse(15030);
    expect(count('/api/sessions/')).toBe(4);
    expect(renders).toBe(settled);
  });
});

describe('retry delay', () => {
  it.each([
    [1, 0, false, 5000],
    [1, 0.999, false, 10000],
    [3, 0.5, false, 40000],
    [8, 0, false, 640000],
    [12, 0, false, 640000],
    [1, 0, true, 10000],
  ])('retry %i with random %f (slow %s) waits %i ms', (retry, random, slow, delay) => {
    expect(retryDelay(retry, random, slow)).toBe(delay);
  });
});
