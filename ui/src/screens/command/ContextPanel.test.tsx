import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ChangeSummary, Session } from '../../api/types';
import { useUIStore } from '../../state';
import { answerFetch, renderPage, type Answers } from '../../testing/panelTestKit';
import { ContextPanel } from './ContextPanel';

const session = (session_id: string, project: string, service: string): Session => ({
  session_id,
  status: 'completed',
  project,
  service,
  model: 'm',
  handoff_slugs: [],
  started_at: '2025-01-01T00:00:00Z',
  tmux_session: 't',
  tmux_window: 0,
});

const DIFF = ['--- a/src/app.ts', '+++ b/src/app.ts', '@@ -1,2 +1,2 @@', ' keep', '-old', '+new'].join('\n');

const summary: ChangeSummary = {
  changes: [
    { path: 'src/app.ts', status: 'modified', diff: DIFF },
    { path: 'src/lib/util.ts', status: 'added', diff: '+export const x = 1;' },
    { path: 'README.md', status: 'deleted' },
  ],
  recent_commits: [
    {
      hash: 'a1b2c3d',
      message: 'Fix the login form',
      time_ago: '3 min ago',
      files: ['a/1.ts', '2.ts', '3.ts', '4.ts', '5.ts', '6.ts'],
    },
    { hash: 'e4f5a6b', message: 'Bump version', time_ago: '2 h ago', files: ['package.json'] },
  ],
};

let answers: Answers;
let asked: string[];

beforeEach(() => {
  localStorage.clear();
  useUIStore.setState(useUIStore.getInitialState(), true);
  answers = {
    '/api/sessions/': () => ({ active: [], recent: [session('S1', 'R&D', 'web')] }),
    '/api/changes/R%26D/web': () => summary,
  };
  asked = answerFetch(answers);
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

const row = (name: string) => screen.getByText(name).closest('button') as HTMLButtonElement;
const openDiffs = () => [...document.querySelectorAll('.change-diff')];

async function renderWithSession() {
  useUIStore.setState({ selectedSession: 'S1' });
  renderPage(<ContextPanel />);
  await screen.findByText('app.ts');
}

describe('Context panel without a session', () => {
  it.each<[string, string | null]>([
    ['nothing is selected', null],
    ['the persisted selection no longer exists', 'gone'],
  ])('asks for a session when %s, and fetches no changes', async (_case, selected) => {
    useUIStore.setState({ selectedSession: selected });
    renderPage(<ContextPanel />);
    await vi.waitFor(() => expect(asked).toContain('/api/sessions/'));
    const placeholder = await screen.findByText('Select a session');
    expect(placeholder.parentElement?.querySelector('svg[data-icon=file]')?.getAttribute('width')).toBe('28');
    expect(asked.filter((path) => path.startsWith('/api/changes'))).toEqual([]);
  });
});

describe('Context panel changes', () => {
  it("lists the session service's changes with name, directory and mark", async () => {
    await renderWithSession();
    expect(row('app.ts').textContent).toBe('app.tssrc/M');
    expect(row('util.ts').textContent).toBe('util.tssrc/lib/A');
    expect(row('README.md').textContent).toBe('README.mdD');
    expect(within(row('README.md')).getByText('D').getAttribute('style')).toContain('var(--bad-soft)');
  });

  it('opens one diff at a time, closes it on a second click, and colours its lines', async () => {
    await renderWithSession();
    fireEvent.click(row('app.ts'));
    expect(openDiffs()).toHaveLength(1);
    const colours = [...(openDiffs()[0] as Element).children].map((line) => [
      line.textContent,
      (line as HTMLElement).style.color,
    ]);
    expect(colours).toEqual([
      ['--- a/src/app.ts', 'var(--text-3)'],
      ['+++ b/src/app.ts', 'var(--text-3)'],
      ['@@ -1,2 +1,2 @@', 'var(--accent)'],
      [' keep', 'var(--text-3)'],
      ['-old', 'var(--bad)'],
      ['+new', 'var(--ok)'],
    ]);

    fireEvent.click(row('util.ts'));
    expect(openDiffs().map((diff) => diff.textContent)).toEqual(['+export const x = 1;']);
    expect(row('app.ts').getAttribute('aria-expanded')).toBe('false');

    fireEvent.click(row('util.ts'));
    expect(openDiffs()).toHaveLength(0);
  });

  it('does not open a change that has no diff', async () => {
    await renderWithSession();
    fireEvent.click(row('README.md'));
    expect(openDiffs()).toHaveLength(0);
    expect(row('README.md').querySelector('svg')).toBeNull();
  });
});

describe('Context panel commits', () => {
  it('switches to commits in the store and shows each commit with up to four chips', async () => {
    await renderWithSession();
    fireEvent.click(screen.getByRole('tab', { name: 'Commits' }));
    expect(useUIStore.getState().rightTab).toBe('commits');
    const [first, second] = screen.getAllByRole('listitem');
    expect(within(first as HTMLElement).getByText('a1b2c3d')).toBeTruthy();
    expect((first as HTMLElement).querySelector('.commit-block__meta')?.textContent).toBe('3 min ago · 6 files');
    expect([...(first as HTMLElement).querySelectorAll('.commit-chip')].map((chip) => chip.textContent)).toEqual([
      '1.ts',
      '2.ts',
      '3.ts',
      '4.ts',
      '+2',
    ]);
    expect((second as HTMLElement).querySelector('.commit-block__meta')?.textContent).toBe('2 h ago · 1 file');
  });
});

describe('Context panel empty lists', () => {
  it.each<[string, () => unknown, 'changes' | 'commits', string]>([
    ['no changes', () => ({ changes: [], recent_commits: [] }), 'changes', 'No uncommitted changes'],
    ['no commits', () => ({ changes: [], recent_commits: [] }), 'commits', 'No recent commits'],
  ])('shows the empty text for %s', async (_case, answer, tab, text) => {
    answers['/api/changes/R%26D/web'] = answer;
    useUIStore.setState({ selectedSession: 'S1', rightTab: tab });
    renderPage(<ContextPanel />);
    expect(await screen.findByText(text)).toBeTruthy();
  });

  it('falls back to the empty text when the changes cannot be fetched', async () => {
    delete answers['/api/changes/R%26D/web'];
    useUIStore.setState({ selectedSession: 'S1' });
    renderPage(<ContextPanel />);
    expect(await screen.findByText('No uncommitted changes')).toBeTruthy();
  });
});

describe('Context panel frame', () => {
  it('collapses to a rail with the right-hand expand button and expands again', async () => {
    renderPage(<ContextPanel />);
    fireEvent.click(screen.getByRole('button', { name: 'Collapse' }));
    expect(useUIStore.getState().rightCollapsed).toBe(true);
    const panel = screen.getByRole('complementary', { name: 'Context' });
    expect(within(panel).queryByRole('tab')).toBeNull();
    expect(within(panel).getByText('Context')).toBeTruthy();
    const expand = within(panel).getByRole('button', { name: 'Expand Context' });
    expect(expand.title).toBe('Expand');
    expect(expand.querySelector('[data-icon=panelR]')).toBeTruthy();
    fireEvent.click(expand);
    expect(useUIStore.getState().rightCollapsed).toBe(false);
  });
});
