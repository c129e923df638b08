import { describe, expect, it } from 'vitest';
import { asWorkspaceList, envFileColour, repoFileKind, shortenHome, unregisterConfirmed } from './workspaceListRules';

describe('workspace list', () => {
  it.each([
    ['a user folder under /home', '/home/dev/projects/app', '~/projects/app'],
    ['the home folder itself', '/home/dev', '~'],
    ['a macOS home unchanged', '/Users/dev/projects/app', '/Users/dev/projects/app'],
    ['a folder only named like home', '/homeless/dev/app', '/homeless/dev/app'],
    ['/home deeper in the path unchanged', '/srv/home/dev/app', '/srv/home/dev/app'],
    ['/home alone unchanged', '/home', '/home'],
  ])('shortens %s', (_case, root, shown) => {
    expect(shortenHome(root)).toBe(shown);
  });

  it.each([
    ['GOAL.md', 'bolt', 'Current objectives and milestones'],
    ['DEPLOY.md', 'layers', 'Build and deploy instructions'],
    ['.quenlor.toml', 'settings', 'Project configuration'],
    ['ARCHITECTURE.md', 'file', 'Project architecture for agents'],
    ['extra.toml', 'settings', 'Project configuration'],
  ])('lists %s with its icon and description', (name, icon, description) => {
    expect(repoFileKind(name)).toEqual({ icon, description });
  });

  it.each(['notes.txt', 'Makefile', 'toString', 'constructor'])('leaves %s out', (name) => {
    expect(repoFileKind(name)).toBeNull();
  });

  it.each([
    ['.env', 'var(--warn)'],
    ['api.env', 'var(--warn)'],
    ['.env.example', 'var(--text-3)'],
    ['backend.env.example', 'var(--text-3)'],
  ])('draws the key of %s in %s', (name, colour) => {
    expect(envFileColour(name)).toBe(colour);
  });

  it.each([
    ['the exact name', 'R&D sandbox', true],
    ['another case', 'r&d sandbox', false],
    ['a trailing space', 'R&D sandbox ', false],
    ['nothing typed', '', false],
  ])('unregister with %s typed: %s', (_case, typed, allowed) => {
    expect(unregisterConfirmed(typed, 'R&D sandbox')).toBe(allowed);
  });

  it.each([
    ['an array', [], []],
    ['an object', { detail: 'x' }, null],
    ['null', null, null],
  ])('takes %s as the list or ignores it', (_case, answer, list) => {
    expect(asWorkspaceList(answer)).toEqual(list);
  });
});
