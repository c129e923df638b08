import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import {
  SCREENSHOTS,
  seedStorage,
  SIGNED_IN,
  startInterfaceUnderTest,
  type InterfaceUnderTest,
} from './interfaceUnderTest';

// The workspaces screen in Chromium against the API stand-in: a whole wizard run on a real git folder, editing a
// configuration file, and unregistering. The stand-in starts with its demo workspaces (northwind, atlas, R&D sandbox).

interface ListedWorkspace {
  name: string;
  root: string;
}

let under: InterfaceUnderTest;
let page: Page;
let folders: string;

beforeAll(async () => {
  under = await startInterfaceUnderTest('e2ewksp1');
  folders = mkdtempSync(join(tmpdir(), 'vyre-ui-e2e-ws-'));
});

afterAll(async () => {
  await under?.stop();
  if (folders) rmSync(folders, { recursive: true, force: true });
});

beforeEach(async () => {
  page = await under.freshPage();
});

async function openWorkspaces() {
  // The scan goes to the chosen server's address: this machine's entry points at the stand-in.
  const local = {
    id: 'local',
    name: 'This machine',
    url: under.api.url,
    ssh_host: '',
    is_local: true,
    status: 'online',
  };
  await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true }, 'vyre-servers': { servers: [local] } });
  await page.goto(`${under.site.url}/workspaces`);
  await page.getByRole('heading', { name: 'Workspaces' }).waitFor();
}

/** A git repository with an SSH remote and two projects. */
function makeShop(): string {
  const root = join(folders, 'shop');
  mkdirSync(join(root, 'api'), { recursive: true });
  mkdirSync(join(root, 'web'), { recursive: true });
  writeFileSync(join(root, 'api', 'main.py'), 'def run():\n    return 1\n');
  writeFileSync(join(root, 'web', 'package.json'), '{"scripts": {"dev": "vite"}}\n');
  execFileSync('git', ['init', '-q', '-b', 'main', root]);
  execFileSync('git', ['-C', root, 'remote', 'add', 'origin', 'git@git.example.com:team/app.git']);
  return root;
}

const shot = (name: string) => page.screenshot({ path: join(SCREENSHOTS, `workspaces-${name}.png`), fullPage: true });
const button = (name: string) => page.getByRole('button', { name, exact: true });

describe('wizard', () => {
  it('scans a git folder, drafts the goal, chooses push to deploy, adds two variables and initializes it', async () => {
    const root = makeShop();
    await openWorkspaces();
    await button('Add workspace').click();
    await page.getByText('Step 1 of 4').waitFor();
    expect(await button('Continue').isDisabled()).toBe(true);

    await page.getByLabel('Workspace path').fill(root);
    await page.getByLabel('Workspace path').press('Enter');
    await page.getByText('Projects detected (2)').waitFor();
    const scan = page.getByLabel('Scan result');
    expect(await scan.getByText('git', { exact: true }).count()).toBe(1);
    expect(await scan.getByText('git@git.example.com:team/app.git').count()).toBe(1);
    expect(await scan.getByText('(main)').count()).toBe(1);
    await shot('wizard-folder');
    await button('Continue').click();

    await page.getByText('Step 2 of 4').waitFor();
    await button('Generate with AI').click();
    await page.getByText('Agent is reading the codebase and generating GOAL.md...').waitFor();
    await page.getByText('Generated with claude — review below and edit if needed.').waitFor();
    expect(await page.getByText('GOAL.md', { exact: true }).count()).toBe(1);
    expect(await page.getByRole('heading', { name: 'shop' }).count()).toBe(1);
    expect(await page.getByText('Milestones (optional)').count()).toBe(0);
    await shot('wizard-goal');
    await button('Continue').click();

    await page.getByText('Step 3 of 4').waitFor();
    const push = page.getByRole('radio', { name: /Push to deploy/ });
    expect(await push.textContent()).toContain('Push to team/app — CI/CD handles the rest');
    await push.click();
    expect(await push.getAttribute('aria-checked')).toBe('true');
    await shot('wizard-deploy');
    await button('Continue').click();

    await page.getByText('Step 4 of 4').waitFor();
    await page.getByLabel('Variable name').fill('db_url');
    await page.getByLabel('Variable value').fill('postgres://shop');
    await page.getByLabel('Variable value').press('Enter');
    await page.getByLabel('Variable name').fill('api_key');
    await button('Add variable').click();
    const variables = page.getByLabel('Variables');
    expect(await variables.getByText('DB_URL').count()).toBe(1);
    expect(await variables.getByText('••••••').count()).toBe(1);
    expect(await variables.getByText('(empty)').count()).toBe(1);
    await shot('wizard-envs');
    await button('Initialize').click();

    await page.getByText('Workspace initialized').waitFor();
    expect(await page.getByText('Complete').count()).toBe(1);
    expect(await page.locator('.ws-done-list li').allTextContents()).toEqual([
      '2 project(s) scaffolded',
      'GOAL.md created',
      'Push to deploy configured',
      'Deploy: push',
      '2 env var(s) saved',
    ]);
    await shot('wizard-done');

    const config = join(root, 'quenlor-config');
    expect(readFileSync(join(config, '.quenlor.toml'), 'utf8')).toContain('target = "push"');
    expect(readFileSync(join(config, 'GOAL.md'), 'utf8')).toContain('# shop');
    expect(readFileSync(join(config, 'DEPLOY.md'), 'utf8')).toContain('Target: **push**');
    expect(readFileSync(join(config, 'envs', '.env'), 'utf8')).toBe('DB_URL=postgres://shop\nAPI_KEY=\n');
    expect(existsSync(join(root, 'api', 'QUENLOR.md'))).toBe(true);

    await button('Done').click();
    const row = page.getByRole('region', { name: 'shop' });
    await row.waitFor();
    expect(await row.getByText('initialized', { exact: true }).count()).toBe(1);
  });
});

describe('list', () => {
  it('edits GOAL.md and saves it to the workspace', async () => {
    await openWorkspaces();
    const row = page.getByRole('region', { name: 'northwind' });
    await row.getByRole('button', { expanded: false }).click();
    await row.getByText('Current objectives and milestones').waitFor();
    expect(await row.getByText('not created').count()).toBe(1);
    await shot('list');

    await row.getByRole('button', { name: 'Edit GOAL.md' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit GOAL.md' });
    const text = editor.getByLabel('GOAL.md');
    expect(await text.inputValue()).toContain('#');
    await text.fill('# Northwind\n\nShip the order API.\n');
    await shot('editor');
    await editor.getByRole('button', { name: 'Save' }).click();
    await editor.waitFor({ state: 'detached' });

    const saved = await under.api.call<{ content: string }>('POST', '/api/workspaces/file/read', {
      project: 'northwind',
      filename: 'GOAL.md',
    });
    expect(saved.content).toBe('# Northwind\n\nShip the order API.\n');
  });

  it('unregisters only after the exact name is typed, leaving the project files', async () => {
    const listed = await under.api.call<ListedWorkspace[]>('GET', '/api/workspaces');
    const atlas = listed.find((workspace) => workspace.name === 'atlas');
    if (!atlas) throw new Error('the demo workspace atlas is missing');
    await openWorkspaces();
    const row = page.getByRole('region', { name: 'atlas' });
    await row.getByRole('button', { expanded: false }).click();
    await row.getByRole('button', { name: 'Unregister workspace' }).click();

    const dialog = page.getByRole('dialog', { name: 'Unregister workspace' });
    const confirm = dialog.getByRole('button', { name: 'Unregister', exact: true });
    const typed = dialog.getByPlaceholder('atlas');
    expect(await typed.evaluate((input) => input === document.activeElement)).toBe(true);
    for (const wrong of ['Atlas', 'atlas ', 'atla']) {
      await typed.fill(wrong);
      expect(await confirm.isDisabled()).toBe(true);
    }
    await typed.fill('atlas');
    await shot('unregister');
    await confirm.click();
    await row.waitFor({ state: 'detached' });

    expect(existsSync(join(atlas.root, 'quenlor-config'))).toBe(false);
    expect(existsSync(join(atlas.root, 'gateway'))).toBe(true);
    expect(
      (await under.api.call<ListedWorkspace[]>('GET', '/api/workspaces')).map((workspace) => workspace.name),
    ).not.toContain('atlas');
  });
});
