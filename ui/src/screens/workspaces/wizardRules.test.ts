import { describe, expect, it } from 'vitest';
import type { FolderScan } from '../../api';
import {
  addMilestone,
  addVariable,
  chooseTarget,
  deployOptions,
  dotColour,
  doneLines,
  failureText,
  followUps,
  initialWizard,
  NO_DEPLOY,
  nextStep,
  previousStep,
  repositoryOf,
  stepCaption,
  takeDraft,
  withPath,
  withServer,
  type WizardState,
} from './wizardRules';

const scanOf = (over: Partial<FolderScan> = {}): FolderScan => ({
  name: 'shop',
  git: { is_git: true, remote_url: 'git@git.example.com:team/app.git', branch: 'main' },
  project_type: { type: 'monorepo', languages: ['Python'] },
  already_initialized: false,
  services: [
    { name: 'api', has_handoffs: false },
    { name: 'web', has_handoffs: true },
  ],
  env_files: [],
  run_methods: [
    { type: 'compose', label: 'Docker Compose', command: 'docker compose up -d', file: 'docker-compose.yml' },
    { type: 'npm', label: 'npm run dev', command: 'npm run dev', file: 'package.json' },
  ],
  ...over,
});

const LOCAL = { id: 'local', url: 'http://localhost:8420' };
const state = (over: Partial<WizardState> = {}): WizardState => ({ ...initialWizard('/srv/shop', LOCAL), ...over });

describe('wizard steps', () => {
  it.each([
    ['folder', 'goal', 'folder', 'Step 1 of 4'],
    ['goal', 'deploy', 'folder', 'Step 2 of 4'],
    ['deploy', 'envs', 'goal', 'Step 3 of 4'],
    ['envs', 'done', 'deploy', 'Step 4 of 4'],
    ['done', 'done', 'envs', 'Complete'],
  ] as const)('from %s forward goes to %s, back to %s; caption %s', (step, next, previous, caption) => {
    expect(nextStep(step)).toBe(next);
    expect(previousStep(step)).toBe(previous);
    expect(stepCaption(step)).toBe(caption);
  });

  it('colours the dots before, at and after the current step', () => {
    expect([0, 1, 2, 3].map((index) => dotColour(index, 'deploy'))).toEqual([
      'var(--ok)',
      'var(--ok)',
      'var(--accent)',
      'var(--border-2)',
    ]);
    expect([0, 1, 2, 3].map((index) => dotColour(index, 'done'))).toEqual(Array(4).fill('var(--ok)'));
  });

  it('drops the scan when the path or the server changes, and keeps everything else', () => {
    const scanned = state({ scan: scanOf(), goal: 'Sell' });
    expect(withPath(scanned, '/srv/other')).toEqual({ ...scanned, path: '/srv/other', scan: null });
    expect(withServer(scanned, { id: 'box', url: 'http://box:8420' })).toEqual({
      ...scanned,
      serverId: 'box',
      serverUrl: 'http://box:8420',
      scan: null,
    });
  });
});

describe('milestones and variables', () => {
  it.each([
    ['appends the trimmed text', ['MVP'], '  Auth working ', ['MVP', 'Auth working']],
    ['adds nothing for blank text', ['MVP'], '   ', ['MVP']],
  ])('a milestone %s', (_case, before, text, after) => {
    expect(addMilestone(before, text)).toEqual(after);
  });

  it.each<[string, Record<string, string>, string, string, Record<string, string>]>([
    ['stores the name in upper case', {}, 'db_url', 'pg://x', { DB_URL: 'pg://x' }],
    ['trims the name, keeps the value as typed', {}, '  api_key ', ' s3cr et ', { API_KEY: ' s3cr et ' }],
    ['replaces a variable of the same name', { DB_URL: 'old' }, 'DB_URL', 'new', { DB_URL: 'new' }],
    ['keeps an empty value', { A: '1' }, 'token', '', { A: '1', TOKEN: '' }],
    ['adds nothing for a blank name', { A: '1' }, '  ', 'x', { A: '1' }],
  ])('a variable %s', (_case, before, name, value, after) => {
    expect(addVariable(before, name, value)).toEqual(after);
  });
});

describe('deploy', () => {
  it.each([
    ['an SSH remote', 'git@git.example.com:team/app.git', 'team/app'],
    ['an HTTPS remote with .git', 'https://git.example.com/team/app.git', 'team/app'],
    ['an HTTPS remote without .git', 'https://git.example.com/owner/name', 'owner/name'],
    ['an HTTPS remote with a trailing slash', 'https://git.example.com/owner/name/', 'owner/name'],
    ['a name with dots, cut at the first', 'git@host:team/app.v2.git', 'team/app'],
    ['an SSH URL form', 'ssh://git@host:22/team/app.git', 'team/app'],
    ['no remote', '', 'remote'],
  ])('names the repository of %s', (_case, url, repository) => {
    expect(repositoryOf(url)).toBe(repository);
  });

  it('offers pushing only for a git repository, naming its remote', () => {
    expect(deployOptions(scanOf()).map((option) => option.target)).toEqual(['none', 'run_in_place', 'push', 'custom']);
    expect(deployOptions(scanOf()).find((option) => option.target === 'push')?.description).toBe(
      'Push to team/app — CI/CD handles the rest',
    );
    const bare = scanOf({ git: { is_git: false, remote_url: '', branch: '' } });
    expect(deployOptions(bare).map((option) => option.target)).toEqual(['none', 'run_in_place', 'custom']);
    const noRemote = scanOf({ git: { is_git: true, remote_url: '', branch: '' } });
    expect(deployOptions(noRemote).find((option) => option.target === 'push')?.description).toBe(
      'Push to remote — CI/CD handles the rest',
    );
  });

  it.each([
    ['run in place fills the first method', NO_DEPLOY, 'run_in_place', scanOf(), 'docker compose up -d'],
    ['a command already set stays', { ...NO_DEPLOY, run_command: 'make up' }, 'run_in_place', scanOf(), 'make up'],
    ['no methods leave it empty', NO_DEPLOY, 'run_in_place', scanOf({ run_methods: [] }), ''],
    ['another target leaves it empty', NO_DEPLOY, 'push', scanOf(), ''],
  ] as const)('choosing: %s', (_case, before, target, scan, command) => {
    expect(chooseTarget(before, target, scan)).toEqual({ ...before, target, run_command: command });
  });

  it('takes a drafted DEPLOY.md over as custom instructions', () => {
    expect(takeDraft({ ...NO_DEPLOY, run_command: 'x' }, '# Deploy')).toEqual({
      target: 'custom',
      run_command: 'x',
      custom_instructions: '# Deploy',
    });
  });
});

describe('initialization', () => {
  it.each<[string, Partial<WizardState>, ReturnType<typeof followUps>, string[]]>([
    ['nothing chosen', { scan: scanOf({ services: [] }) }, { goal: false, deploy: false, env: false }, []],
    ['a blank goal sends nothing and claims nothing', { goal: '  \n' }, { goal: false, deploy: false, env: false }, []],
    [
      'everything chosen, pushing',
      { scan: scanOf(), goal: '# Shop', deploy: { ...NO_DEPLOY, target: 'push' }, envVars: { A: '1', B: '' } },
      { goal: true, deploy: true, env: true },
      ['2 project(s) scaffolded', 'GOAL.md created', 'Push to deploy configured', 'Deploy: push', '2 env var(s) saved'],
    ],
    [
      'running in place',
      { scan: scanOf(), deploy: { ...NO_DEPLOY, target: 'run_in_place', run_command: 'make' } },
      { goal: false, deploy: true, env: false },
      ['2 project(s) scaffolded', 'Deploy: run_in_place'],
    ],
  ])('%s', (_case, over, requests, lines) => {
    expect(followUps(state(over))).toEqual(requests);
    expect(doneLines(state(over))).toEqual(lines);
  });

  it.each([
    ['an error by its message', new Error('disk full'), 'disk full'],
    ['an error without a message', new Error(''), 'Scan failed'],
    ['anything else', 'oops', 'Scan failed'],
  ])('failure text of %s', (_case, error, text) => {
    expect(failureText(error, 'Scan failed')).toBe(text);
  });
});
