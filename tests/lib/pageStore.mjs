// The page's store operations, bundled on their own with the page's Vite (the browser tests'
// harness) and run inside the app's page, against the web view's own storage.
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';

const pageFolder = fileURLToPath(new URL('../../page/', import.meta.url));

export async function bundlePageStore() {
  const vite = createRequire(`${pageFolder}package.json`).resolve('vite');
  const { build } = await import(pathToFileURL(vite).href);
  const [output] = await build({
    root: pageFolder,
    configFile: false,
    logLevel: 'silent',
    build: {
      write: false,
      minify: false,
      lib: { entry: 'tests/browser/storeHarness.ts', formats: ['iife'], name: 'curiothequeStore' },
    },
  });
  // A script runs as a function body: its top-level names are its own until put on the window.
  return `${output.output[0].code}\nwindow.curiothequeStore = curiothequeStore;`;
}

// Runs one store operation in the session's current page; a failure comes back as its name and
// message, as the page would show it.
export function runStoreOperation(session, operation, args) {
  return session.executeAsync(
    `const [operation, args, done] = arguments;
    window.curiothequeStore.store[operation](...args).then(
      (value) => done({ ok: true, value: value === undefined ? null : value }),
      (error) => done({ ok: false, name: error.name, message: error.message }),
    );`,
    operation,
    args,
  );
}
