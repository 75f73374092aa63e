import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const productionPatterns = [
  {
    group: ['vitest', 'vitest/*', '@testing-library/*', 'fast-check'],
    message: 'Test libraries belong in tests.',
  },
  { group: ['node:*'], message: 'The page runs in the web view, not in Node.' },
  { group: ['**/tests/**'], message: 'Test helpers belong to tests only.' },
];

// Every feature folder under views/; app/ composes them and common/ serves them all.
const features = [
  'list',
  'editor',
  'tracker',
  'tags',
  'itemTypes',
  'storage',
  'undo',
  'transfer',
  'shortcuts',
  'bulk',
  'insights',
];

// The few places where one feature opens another, each named here: the editor opens the tag
// manager as its picker, and so does the bulk bar.
const featureLinks = { editor: '|tags/TagManager$', bulk: '|tags/TagManager$' };

export default tseslint.config(
  { ignores: ['dist', 'node_modules', 'test-results'] },
  {
    extends: [js.configs.recommended, ...tseslint.configs.recommended],
    files: ['**/*.{ts,tsx}'],
    languageOptions: {
      ecmaVersion: 2022,
      globals: { ...globals.browser, ...globals.node },
    },
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
    },
  },
  // The page itself runs in the web view: no test libraries, no Node built-ins, no test helpers.
  // Its layers import one way, shared → store → io and images → views, and inside views every
  // feature imports only common/ and the layers below; tests beside a file may import whatever they
  // test.
  ...[
    {
      files: ['views/app/**/*.{ts,tsx}', 'style/**/*.{ts,tsx}'],
      layer: [],
    },
    {
      files: ['main.tsx'],
      layer: [{ regex: '^\\./views/(?!app/)', message: 'The entry imports only the app folder.' }],
    },
    {
      files: ['views/common/*.{ts,tsx}'],
      layer: [{ regex: '^\\.\\./(?!\\.\\./)', message: 'The common folder imports no feature.' }],
    },
    {
      files: ['views/common/*/**/*.{ts,tsx}'],
      layer: [
        { regex: '^\\.\\./\\.\\./(?!\\.\\./)', message: 'The common folder imports no feature.' },
      ],
    },
    ...features.map((feature) => ({
      files: [`views/${feature}/**/*.{ts,tsx}`],
      layer: [
        {
          regex: `^\\.\\./(?!common/|\\.\\./${featureLinks[feature] ?? ''})`,
          message:
            'A feature imports only the common folder and the layers below, never another feature.',
        },
      ],
    })),
    {
      files: ['io/*.{ts,tsx}', 'images/*.{ts,tsx}'],
      layer: [
        {
          regex: '^\\.\\./(?!shared/|store$)',
          message: "io and images import only the shared folder and the store's entry.",
        },
      ],
    },
    {
      files: ['io/*/**/*.{ts,tsx}'],
      layer: [
        {
          regex: '^\\.\\./\\.\\./(?!shared/|store$)',
          message: "io imports only the shared folder and the store's entry.",
        },
      ],
    },
    {
      files: ['store/**/*.{ts,tsx}'],
      layer: [
        { regex: '^\\.\\./(?!shared/)', message: 'The store imports only the shared folder.' },
      ],
    },
    {
      files: ['shared/**/*.{ts,tsx}'],
      layer: [{ regex: '^(?!\\./)', message: 'The shared folder imports nothing but itself.' }],
    },
  ].map(({ files, layer }) => ({
    files,
    ignores: ['**/*.test.{ts,tsx}'],
    rules: {
      'no-restricted-imports': ['error', { patterns: [...productionPatterns, ...layer] }],
    },
  })),
);
