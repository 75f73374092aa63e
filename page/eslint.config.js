import js from '@eslint/js';
import globals from 'globals';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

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
  {
    // The page itself runs in the web view: no test libraries and no Node built-ins.
    files: ['{shared,store,io,images,views,style}/**/*.{ts,tsx}', 'main.tsx'],
    ignores: ['**/*.test.{ts,tsx}'],
    rules: {
      'no-restricted-imports': [
        'error',
        {
          patterns: [
            {
              group: ['vitest', 'vitest/*', '@testing-library/*', 'fast-check'],
              message: 'Test libraries belong in tests.',
            },
            { group: ['node:*'], message: 'The page runs in the web view, not in Node.' },
            { group: ['**/tests/**'], message: 'Test helpers belong to tests only.' },
          ],
        },
      ],
    },
  },
);
