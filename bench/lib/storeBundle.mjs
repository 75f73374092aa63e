// The store's operations bundled on their own (the browser tests' harness), as a script that
// leaves them on window.curiothequeStore.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export async function storeScript(pageFolder) {
  const require = createRequire(join(pageFolder, 'package.json'));
  const { build } = await import(pathToFileURL(require.resolve('vite')).href);
  const output = await build({
    root: pageFolder,
    configFile: false,
    logLevel: 'silent',
    build: {
      write: false,
      minify: false,
      lib: {
        entry: join(pageFolder, 'tests/browser/storeHarness.ts'),
        formats: ['iife'],
        name: 'curiothequeStore',
      },
    },
  });
  return `${output[0].output[0].code}\nwindow.curiothequeStore = curiothequeStore;`;
}
