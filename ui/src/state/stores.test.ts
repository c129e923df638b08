import { beforeEach, describe, expect, it, vi } from 'vitest';
import { useAuthStore } from './authStore';
import { useOpenRouterStore } from './openRouterStore';
import { usePrefsStore } from './prefsStore';
import { defaultRules, useRoutingStore } from './routingStore';
import { useServersStore } from './serversStore';
import { useUIStore } from './uiStore';

const stores = {
  'vyre-ui': useUIStore,
  'vyre-auth': useAuthStore,
  'vyre-prefs': usePrefsStore,
  'vyre-openrouter': useOpenRouterStore,
  'vyre-routing': useRoutingStore,
  'vyre-servers': useServersStore,
};

interface ResettableStore {
  setState: (state: never, replace: true) => void;
  getInitialState: () => unknown;
}

beforeEach(() => {
  for (const store of Object.values(stores) as ResettableStore[])
    store.setState(store.getInitialState() as never, true);
  localStorage.clear();
});

const stored = (key: string): unknown => JSON.parse(localStorage.getItem(key) ?? 'null');
const load = (key: string, record: unknown) => {
  localStorage.setItem(key, typeof record === 'string' ? record : JSON.stringify(record));
  return stores[key as keyof typeof stores].persist.rehydrate();
};

describe('defaults', () => {
  it('start dark with the Indigo accent, the chat view, the changes tab and no terminals', () => {
    expect(useUIStore.getState()).toMatchObject({
      theme: 'dark',
      accentColor: '#8b8bf5',
      centerView: 'chat',
      rightTab: 'changes',
      terminals: {},
      activeTerminal: null,
      statusFilter: 'all',
      notifSound: true,
      notifDesktop: true,
      chatModel: 'auto',
      density: 'compact',
    });
    expect(useAuthStore.getState()).toMatchObject({ setupComplete: false, clerkUserId: '', userName: '' });
    expect(usePrefsStore.getState()).toMatchObject({
      name: 'Quenlor Vyre',
      dailySummaryTime: '08:00',
      chatRetentionDays: 7,
      chatMaxMessages: 50,
    });
    expect(useOpenRouterStore.getState()).toMatchObject({ apiKey: '', mode: 'auto', models: [], lastCuratedFetch: 0 });
    expect(useRoutingStore.getState().rules.map((rule) => [rule.tier, rule.chain.length])).toEqual([
      ['triage', 0],
      ['simple', 0],
      ['standard', 0],
      ['complex', 0],
    ]);
    expect(useServersStore.getState().servers).toEqual([
      {
        id: 'local',
        name: 'This machine',
        url: 'http://localhost:8420',
        ssh_host: '',
        is_local: true,
        status: 'unknown',
      },
    ]);
  });
});

describe('persistence', () => {
  it('writes every data field with the version under the store key, and no actions', () => {
    useUIStore.getState().setTheme('light');
    useRoutingStore.getState().setRules([]);
    const ui = stored('vyre-ui') as { state: Record<string, unknown>; version: number };
    expect(ui.version).toBe(0);
    expect(ui.state).toMatchObject({ theme: 'light', leftCollapsed: false, accentColor: '#8b8bf5' });
    expect(Object.keys(ui.state)).toHaveLength(18);
    expect(stored('vyre-routing')).toEqual({ state: { rules: [] }, version: 3 });
  });

  it('merges a stored record over the defaults, stored fields winning and missing ones kept', async () => {
    await load('vyre-ui', { state: { theme: 'light', rightTab: 'commits', setTheme: 'not an action' }, version: 0 });
    const ui = useUIStore.getState();
    expect(ui).toMatchObject({ theme: 'light', rightTab: 'commits', centerView: 'chat' });
    ui.setTheme('dark');
    expect(useUIStore.getState().theme).toBe('dark');
  });

  it.each([
    ['a record of another version', { state: { theme: 'light' }, version: 1 }],
    ['text that is not JSON', '{"state": {"theme": "li'],
  ])('ignores %s, keeping the defaults until the next change overwrites it', async (_case, record) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    await load('vyre-ui', record);
    expect(useUIStore.getState().theme).toBe('dark');
    useUIStore.getState().setDensity('roomy');
    expect(stored('vyre-ui')).toMatchObject({ state: { theme: 'dark', density: 'roomy' }, version: 0 });
    if (typeof record !== 'string') expect(logged).toHaveBeenCalled();
  });

  it('replaces routing rules of version 2 by the defaults and rewrites them as version 3', async () => {
    await load('vyre-routing', {
      state: { rules: [{ tier: 'simple', chain: [{ provider: 'claude', model: 'x' }] }] },
      version: 2,
    });
    expect(useRoutingStore.getState().rules).toEqual(defaultRules());
    expect(stored('vyre-routing')).toEqual({ state: { rules: defaultRules() }, version: 3 });
  });

  it('never writes the sign-in token or the OpenRouter key, nor takes them from an old record', async () => {
    useAuthStore.getState().setClerkToken('eyJ.secret.token');
    useAuthStore.getState().setClerkUserId('user_1');
    useOpenRouterStore.getState().setApiKey('sk-or-secret');
    expect(localStorage.getItem('vyre-auth')).not.toContain('eyJ');
    expect(localStorage.getItem('vyre-auth')).toContain('user_1');
    expect(localStorage.getItem('vyre-openrouter')).not.toContain('sk-or');
    await load('vyre-openrouter', { state: { apiKey: 'sk-or-old', mode: 'handpick' }, version: 0 });
    expect(useOpenRouterStore.getState()).toMatchObject({ apiKey: 'sk-or-secret', mode: 'handpick' });
  });

  it('keeps working in memory when local storage is unavailable, warning on each change', () => {
    vi.spyOn(window, 'localStorage', 'get').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    const warned = vi.spyOn(console, 'warn').mockImplementation(() => {});
    usePrefsStore.getState().setChatMaxMessages(100);
    usePrefsStore.getState().setTimezone('Asia/Tokyo');
    expect(usePrefsStore.getState()).toMatchObject({ chatMaxMessages: 100, timezone: 'Asia/Tokyo' });
    expect(warned).toHaveBeenCalledTimes(2);
    expect(warned).toHaveBeenCalledWith(expect.stringContaining('vyre-prefs'));
  });
});

describe('interface store actions', () => {
  const entry = (port: number) => ({ port, tmux: `t${port}`, provider: 'claude' });

  it.each([
    ['the active one of three makes the first remaining one active', 'c', ['a', 'b'], 'a'],
    ['a non-active one keeps the active one', 'a', ['b', 'c'], 'c'],
    ['an unknown key changes nothing', 'zz', ['a', 'b', 'c'], 'c'],
  ])('closing %s', (_case, closed, remaining, active) => {
    const ui = useUIStore.getState();
    ui.openTerminal('a', entry(1));
    ui.openTerminal('b', entry(2));
    ui.openTerminal('c', entry(3));
    useUIStore.getState().closeTerminal(closed);
    expect(Object.keys(useUIStore.getState().terminals)).toEqual(remaining);
    expect(useUIStore.getState().activeTerminal).toBe(active);
  });

  it('closing the last terminal leaves none active; reopening a key replaces its entry', () => {
    const ui = useUIStore.getState();
    ui.openTerminal('a', entry(1));
    ui.openTerminal('a', entry(9));
    expect(useUIStore.getState().terminals).toEqual({ a: entry(9) });
    useUIStore.getState().closeTerminal('a');
    expect(useUIStore.getState()).toMatchObject({ terminals: {}, activeTerminal: null });
  });

  it('toggleGroup collapses a group on the first toggle and expands it on the second', () => {
    useUIStore.getState().toggleGroup('proj:north');
    useUIStore.getState().toggleGroup('svc:north/api');
    useUIStore.getState().toggleGroup('svc:north/api');
    expect(useUIStore.getState().collapsedGroups).toEqual({ 'proj:north': true, 'svc:north/api': false });
  });
});

describe('auth store', () => {
  const signIn = () => {
    const auth = useAuthStore.getState();
    auth.setSetupComplete(true);
    auth.setVersion('1.4.0');
    auth.setSlug('ab12cd34');
    auth.setUserProfile('Ada Lovelace', 'https://img/ada.png');
    auth.setClerkToken('tok');
    auth.setClerkUserId('user_1');
  };

  it('signOut forgets the user and keeps the installation', () => {
    signIn();
    useAuthStore.getState().signOut();
    expect(useAuthStore.getState()).toMatchObject({
      clerkUserId: '',
      clerkToken: '',
      userName: '',
      userImageUrl: '',
      setupComplete: true,
      version: '1.4.0',
      slug: 'ab12cd34',
    });
  });

  it('reset puts every field back', () => {
    signIn();
    useAuthStore.getState().reset();
    expect(stored('vyre-auth')).toEqual({
      state: { setupComplete: false, clerkUserId: '', version: '', slug: '', userName: '', userImageUrl: '' },
      version: 0,
    });
  });
});

describe('servers store', () => {
  it('adds servers with fresh ids and an unknown status, and updates and finds them', () => {
    const servers = useServersStore.getState();
    const first = servers.addServer({ name: 'Box', url: 'http://box:8420', ssh_host: 'box', is_local: false });
    const second = servers.addServer({ name: 'Box 2', url: 'http://box2:8420', ssh_host: 'box2', is_local: false });
    expect(first).toMatch(/^[0-9a-z]{8}$/);
    expect(second).not.toBe(first);
    useServersStore.getState().updateStatus(first, 'online');
    expect(useServersStore.getState().getServer(first)).toEqual({
      id: first,
      name: 'Box',
      url: 'http://box:8420',
      ssh_host: 'box',
      is_local: false,
      status: 'online',
    });
    expect(useServersStore.getState().servers.map((server) => server.id)).toEqual(['local', first, second]);
  });

  it('removes any server but the local one', () => {
    const id = useServersStore
      .getState()
      .addServer({ name: 'Box', url: 'http://box:8420', ssh_host: 'box', is_local: false });
    useServersStore.getState().removeServer('local');
    useServersStore.getState().removeServer(id);
    expect(useServersStore.getState().servers.map((server) => server.id)).toEqual(['local']);
  });
});
