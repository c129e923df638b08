import { cleanup, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Session, SessionStatus } from '../../api/types';
import { answerFetch, renderPage } from '../../testing/panelTestKit';
import { ActivityScreen } from './ActivityScreen';

beforeEach(() => {
  vi.stubEnv('VITE_API_URL', '');
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.unstubAllEnvs();
});

const run = (session_id: string, status: SessionStatus, fields: Partial<Session> = {}): Session => ({
  session_id,
  status,
  project: 'north',
  service: 'web',
  model: 'Opus 4.7',
  handoff_slugs: [`${session_id}-task`],
  started_at: new Date(Date.now() - 90_000).toISOString(),
  tmux_session: 'vyre-north-web',
  tmux_window: 0,
  ...fields,
});

const rowTexts = (caption: string) =>
  within(screen.getByRole('region', { name: caption }))
    .getAllByText(/-task$|^[0-9a-f]{8}$/)
    .map((title) => title.textContent);

describe('activity screen', () => {
  it('shows only the empty recent panel while the service has never answered', async () => {
    answerFetch({});
    renderPage(<ActivityScreen />);
    expect(await screen.findByText('No runs yet')).toBeTruthy();
    expect(screen.getByText('Recent')).toBeTruthy();
    expect(screen.queryByText('Running now')).toBeNull();
  });

  it('lists running and recent runs in the order sent, each with its status and age', async () => {
    answerFetch({
      '/api/sessions/': () => ({
        active: [run('bbbb', 'running'), run('aaaa', 'spawning', { model: '' })],
        recent: [
          run('dddd', 'timed_out', { completed_at: new Date(Date.now() - 3 * 3600_000).toISOString() }),
          run('cccc1234ffff', 'killed', { handoff_slugs: [] }),
        ],
      }),
    });
    renderPage(<ActivityScreen />);
    await screen.findByText('Running now');
    expect(rowTexts('Running now')).toEqual(['bbbb-task', 'aaaa-task']);
    expect(rowTexts('Recent')).toEqual(['dddd-task', 'cccc1234']);
    expect(screen.queryByText('No runs yet')).toBeNull();

    const finished = screen.getByText('dddd-task').closest('.activity-row') as HTMLElement;
    expect(within(finished).getByText('timed_out').className).toBe('ql-badge warn');
    expect(within(finished).getByText('3h ago')).toBeTruthy();
    expect(within(finished).getByText('north / web · Opus 4.7')).toBeTruthy();
    const noModel = screen.getByText('aaaa-task').closest('.activity-row') as HTMLElement;
    expect(within(noModel).getByText('north / web')).toBeTruthy();
    expect(within(noModel).getByText('1m ago')).toBeTruthy();
  });
});
