import js from '@eslint/js';
import boundaries from 'eslint-plugin-boundaries';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

// The interface's layers, each importing only what lies below it:
//   app (main, the screen table, the action registry), frame, palette → screens → domains → api, state, native → shared.
// A screen holds one screen and imports no other; a domain is reached through its index.ts only; testing/ holds
// helpers for tests alone.
const ELEMENTS = [
  { type: 'app', pattern: 'src/app' },
  { type: 'frame', pattern: 'src/frame' },
  { type: 'palette', pattern: 'src/palette' },
  { type: 'bench', pattern: 'src/bench' },
  { type: 'testing', pattern: 'src/testing' },
  { type: 'screen', pattern: 'src/screens/*', capture: ['name'] },
  { type: 'domain', pattern: 'src/domains/*', capture: ['name'] },
  { type: 'service', pattern: ['src/api', 'src/state', 'src/native'] },
  { type: 'shared', pattern: 'src/shared' },
];

const entry = (types) => ({ to: { element: { types } } });
// Below the screens: a domain through its entry, the services and the shared blocks.
const BELOW_SCREENS = [
  entry(['service', 'shared']),
  { to: { element: { types: ['domain'], fileInternalPath: 'index.ts' } } },
];
const LAYERS = [
  { from: { element: { types: ['app'] } }, allow: [entry(['frame', 'palette', 'bench', 'screen']), ...BELOW_SCREENS] },
  { from: { element: { types: ['frame'] } }, allow: [entry(['app', 'palette']), ...BELOW_SCREENS] },
  // The palette knows the registry of actions, never the screens or domains that fill it.
  {
    from: { element: { types: ['palette'] } },
    allow: [
      { to: { element: { types: ['app'], fileInternalPath: 'actionRegistry.ts' } } },
      entry(['service', 'shared']),
    ],
  },
  { from: { element: { types: ['screen', 'domain'] } }, allow: BELOW_SCREENS },
  { from: { element: { types: ['service'] } }, allow: [entry(['service', 'shared'])] },
  {
    from: { element: { types: ['testing'] } },
    allow: [entry(['app', 'frame', 'palette', 'screen', 'testing']), ...BELOW_SCREENS],
  },
  { from: { file: { categories: ['test'] } }, allow: [entry(['testing'])] },
];

export default tseslint.config(
  { ignores: ['dist', 'node_modules'] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.strict],
    files: ['**/*.{ts,tsx}'],
    languageOptions: { ecmaVersion: 2022, globals: { ...globals.browser, ...globals.node } },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      '@typescript-eslint/no-explicit-any': 'error',
      '@typescript-eslint/ban-ts-comment': 'error',
    },
  },
  {
    files: ['src/**/*.{ts,tsx}'],
    plugins: { boundaries },
    settings: {
      'boundaries/elements': ELEMENTS,
      'boundaries/files': [{ pattern: '**/*.test.{ts,tsx}', category: 'test' }],
      'import/resolver': { typescript: { project: 'tsconfig.json' } },
    },
    rules: {
      'boundaries/dependencies': ['error', { default: 'disallow', policies: LAYERS }],
    },
  },
);
