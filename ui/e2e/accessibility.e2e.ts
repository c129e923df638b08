import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { axeViolations, countByImpact } from './axe';
import { startOutsideStandin, type RunningStandin } from './outsideStandins';
import { seedStorage, SIGNED_IN, startInterfaceUnderTest, type InterfaceUnderTest } from './interfaceUnderTest';

// axe-core over every screen, dialog and menu, in both themes: nothing "serious" or "critical" may fail. Motion
// is reduced, as for a user who asks for it, so that no element is measured halfway through its fade.

interface Scene {
  name: string;
  path: string;
  /** Signed in with setup complete (the default), signed in before setup, or signed out. */
  user?: 'working' | 'new' | 'none';
  /** Brings the screen to the state checked, once it has loaded. */
  reach: (page: Page) => Promise<unknown>;
}

const heading = (name: string) => (page: Page) => page.getByRole('heading', { name }).first().waitFor();
const button = (page: Page, name: string) => page.getByRole('button', { name, exact: true });

async function openWorkspaceRow(page: Page, name: string) {
  await heading('Workspaces')(page);
  const row = page.getByRole('region', { name });
  await row.getByRole('button', { expanded: false }).first().click();
  return row;
}

async function openFailedSession(page: Page) {
  await page
    .getByText('Select a handoff session')
    .or(page.getByRole('button', { name: 'View handoff' }))
    .waitFor();
  await button(page, 'View handoff').click();
  return page.getByRole('dialog', { name: 'Handoff' });
}

const SCENES: Scene[] = [
  { name: 'sign-in', path: '/login', user: 'none', reach: heading('Welcome back') },
  { name: 'sign-up', path: '/signup', user: 'none', reach: heading('Create your account') },
  { name: 'setup', path: '/setup', user: 'new', reach: heading('Welcome to Quenlor Vyre') },
  { name: 'not found', path: '/nope', reach: heading('404') },
  {
    name: 'command centre, pipeline and handoff',
    path: '/command',
    reach: (page) => page.getByText('add-rate-limiting', { exact: true }).click(),
  },
  {
    name: 'command centre, chat',
    path: '/command',
    reach: (page) => page.getByRole('tab', { name: 'Chat' }).click(),
  },
  {
    name: 'command centre, code graph',
    path: '/command',
    reach: async (page) => {
      await page.getByRole('tab', { name: 'Graph' }).click();
      await page.locator('.graph-drawing[data-drawn]').waitFor();
    },
  },
  {
    name: 'workspace menu',
    path: '/command',
    reach: async (page) => {
      await page.getByRole('tab', { name: 'Chat' }).click();
      await button(page, 'General').click();
      await page.getByRole('menu', { name: 'Workspaces' }).waitFor();
    },
  },
  {
    name: 'provider menu',
    path: '/command',
    reach: async (page) => {
      await page.getByRole('tab', { name: 'Chat' }).click();
      await button(page, 'Auto').click();
      await page.getByRole('menu', { name: 'Providers' }).waitFor();
    },
  },
  { name: 'handoff dialog', path: '/command', reach: (page) => openFailedSession(page).then((d) => d.waitFor()) },
  {
    name: 'delete confirmation',
    path: '/command',
    reach: async (page) => {
      const dialog = await openFailedSession(page);
      await dialog.getByRole('button', { name: 'Delete', exact: true }).click();
      await page.getByRole('dialog', { name: 'Delete session' }).waitFor();
    },
  },
  {
    name: 'command palette',
    path: '/command',
    reach: async (page) => {
      await page.getByText('add-rate-limiting', { exact: true }).waitFor();
      await page.keyboard.press('Control+k');
      await page.getByRole('option').first().waitFor();
    },
  },
  {
    name: 'shortcut list',
    path: '/command',
    reach: async (page) => {
      await page.getByText('add-rate-limiting', { exact: true }).waitFor();
      await page.keyboard.press('?');
      await page.getByRole('dialog', { name: 'Keyboard shortcuts' }).waitFor();
    },
  },
  {
    name: 'account menu',
    path: '/command',
    reach: async (page) => {
      await page.getByRole('button', { name: /^Account/ }).click();
      await page.getByRole('menu').waitFor();
    },
  },
  {
    name: 'inbox',
    path: '/command',
    reach: async (page) => {
      await page.getByRole('button', { name: /^Inbox/ }).click();
      await page.getByRole('dialog', { name: 'Notifications' }).waitFor();
    },
  },
  { name: 'workspaces', path: '/workspaces', reach: (page) => openWorkspaceRow(page, 'northwind') },
  {
    name: 'workspace wizard',
    path: '/workspaces',
    reach: async (page) => {
      await button(page, 'Add workspace').click();
      await page.getByRole('textbox', { name: 'Workspace path' }).waitFor();
    },
  },
  {
    name: 'file editor',
    path: '/workspaces',
    reach: async (page) => {
      const row = await openWorkspaceRow(page, 'northwind');
      await row.getByRole('button', { name: 'Edit GOAL.md' }).click();
      await page.getByRole('dialog', { name: 'Edit GOAL.md' }).waitFor();
    },
  },
  {
    name: 'unregister confirmation',
    path: '/workspaces',
    reach: async (page) => {
      const row = await openWorkspaceRow(page, 'atlas');
      await row.getByRole('button', { name: 'Unregister workspace' }).click();
      await page.getByRole('dialog', { name: 'Unregister workspace' }).waitFor();
    },
  },
  { name: 'orchestrator status', path: '/orchestrator', reach: heading('Orchestrator') },
  {
    name: 'orchestrator routing',
    path: '/orchestrator',
    reach: (page) => page.getByRole('tab', { name: 'Routing Rules' }).click(),
  },
  ...(['This Machine', 'Servers', 'Providers', 'OpenRouter'] as const).map((tab) => ({
    name: `locations, ${tab}`,
    path: '/locations',
    reach: (page: Page) => page.getByRole('tab', { name: tab }).click(),
  })),
  {
    name: 'add model dialog',
    path: '/locations',
    reach: async (page) => {
      await page.getByRole('tab', { name: 'OpenRouter' }).click();
      await page.getByRole('button', { name: /Hand-pick/ }).click();
      await button(page, 'Add').click();
      await page.getByRole('dialog', { name: 'Add model' }).waitFor();
    },
  },
  {
    name: 'fleet update dialog',
    path: '/locations',
    reach: async (page) => {
      await page.getByRole('status').filter({ hasText: 'available' }).getByRole('button', { name: 'Update' }).click();
      await page.getByRole('dialog', { name: 'Update API across the fleet' }).waitFor();
    },
  },
  { name: 'activity', path: '/activity', reach: heading('Activity') },
  { name: 'appearance', path: '/settings/appearance', reach: heading('Appearance') },
  { name: 'notifications', path: '/settings/notifications', reach: heading('Notifications') },
  { name: 'debug', path: '/settings/debug', reach: heading('Debug & Logs') },
  {
    name: 'debug result dialog',
    path: '/settings/debug',
    reach: async (page) => {
      await button(page, 'Test Connection').click();
      await button(page, 'Failed — view details').click();
      await page.getByRole('dialog', { name: 'Health Check Failed' }).waitFor();
    },
  },
];

let under: InterfaceUnderTest;
let downloads: RunningStandin;
let downloadsRoot: string;

beforeAll(async () => {
  // A published release newer than the service's, so that the fleet update's banner and dialog can be reached.
  downloadsRoot = mkdtempSync(join(tmpdir(), 'vyre-ui-e2e-a11y-downloads-'));
  writeFileSync(
    join(downloadsRoot, 'latest.json'),
    JSON.stringify({ api: { version: '9.9.9' }, app: { version: '9.9.9' }, checksums: {} }),
  );
  downloads = await startOutsideStandin('serve-downloads', ['--root', downloadsRoot]);
  under = await startInterfaceUnderTest('e2ea11y1', { downloadBase: downloads.url });
});

afterAll(async () => {
  await under?.stop();
  await downloads?.stop();
  if (downloadsRoot) rmSync(downloadsRoot, { recursive: true, force: true });
});

async function openScene(scene: Scene, theme: 'dark' | 'light'): Promise<Page> {
  const page = await under.freshPage();
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const user = scene.user ?? 'working';
  const records: Record<string, object> = { 'vyre-ui': { theme } };
  if (user !== 'none') records['vyre-auth'] = { ...SIGNED_IN, setupComplete: user === 'working' };
  if (scene.path === '/command') {
    // A finished session selected, so that its handoff dialog and actions are there.
    const answer = await fetch(`${under.api.url}/api/sessions/`);
    const listed = (await answer.json()) as { recent: { session_id: string; status: string }[] };
    const failed = listed.recent.find((session) => session.status === 'failed');
    records['vyre-ui'] = { theme, centerView: 'handoff', selectedSession: failed?.session_id ?? null };
  }
  await seedStorage(page, records);
  await page.goto(`${under.site.url}${scene.path}`);
  await scene.reach(page);
  return page;
}

describe('reduced motion', () => {
  it.each([
    ['no-preference', 'ql-overlay-in'],
    ['reduce', 'none'],
  ] as const)('with %s the dialogs fade as %s', async (reducedMotion, animation) => {
    const page = await under.freshPage();
    await page.emulateMedia({ reducedMotion });
    await seedStorage(page, { 'vyre-auth': { ...SIGNED_IN, setupComplete: true } });
    await page.goto(`${under.site.url}/command`);
    await page.getByText('add-rate-limiting', { exact: true }).waitFor();
    await page.keyboard.press('Control+k');
    const overlay = page.getByRole('dialog', { name: 'Command palette' });
    expect(await overlay.evaluate((element) => getComputedStyle(element).animationName)).toBe(animation);
    expect(await page.locator('.ql-page').evaluate((element) => getComputedStyle(element).animationName)).toBe(
      reducedMotion === 'reduce' ? 'none' : 'qlFade',
    );
  });
});

describe.each(['dark', 'light'] as const)('axe-core in the %s theme', (theme) => {
  it.each(SCENES.map((scene) => [scene.name, scene] as const))('%s', async (_name, scene) => {
    const page = await openScene(scene, theme);
    const violations = await axeViolations(page);
    console.log(`axe: ${JSON.stringify({ scene: scene.name, theme, ...countByImpact(violations) })}`);
    for (const found of violations)
      console.log(`  ${found.impact} ${found.id}: ${found.help}\n    ${found.targets.slice(0, 12).join('\n    ')}`);
    expect(violations.filter((found) => found.impact === 'serious' || found.impact === 'critical')).toEqual([]);
  });
});
