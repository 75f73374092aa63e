// Starting the app and headless Chromium afresh on a stored library: seeding it, running a script
// in the page before the list is drawn, the processes each is made of, and closing the app.
import { closeWindow, origin, startApp } from '../../tests/lib/app.mjs';
import { chromium } from '../../tests/lib/chromium.mjs';
import { chromiumLaunchOptions } from '../../tests/lib/chromiumOptions.mjs';
import { libraryKey } from '../../tests/lib/library.mjs';
import { commandName, descendants, waitUntil } from '../../tests/lib/processes.mjs';

// Longer than Chromium waits before writing a change of an origin's storage to disk.
const storageCommitMs = 6000;

export const appTree = (pid) => () => [pid, ...descendants(pid)];
// Playwright's browser processes; the display server is a child of this process too.
export const chromiumProcesses = () =>
  descendants(process.pid).filter((pid) => commandName(pid).startsWith('chrom'));

// Closes the window as a user does, so that the app writes its storage, and waits for its end.
export async function closeApp(sandbox, app) {
  await closeWindow(sandbox.env, (await sandbox.windows())[0]);
  await waitUntil(() => !app.hostRunning(), { what: 'the app to end' });
  await app.stop();
}

export async function seedApp(sandbox, binary, text) {
  const app = await startApp(sandbox.env, { binary });
  await app.session.execute(`localStorage.setItem(arguments[0], arguments[1])`, libraryKey, text);
  await closeApp(sandbox, app);
}

// Runs `body` (a script's body) in the app's page as early as its document takes scripts: once
// the list is being drawn, none runs.
export function runAtPageStart(session, body) {
  return waitUntil(
    () =>
      session.execute(`if (!location.href.startsWith('${origin}/')) return false;
        ${body};
        return true;`),
    { timeoutMs: 30_000, intervalMs: 5, what: 'the page to take the watch' },
  );
}

export function launchChromiumProfile(profile) {
  return chromium.launchPersistentContext(profile, {
    ...chromiumLaunchOptions,
    headless: true,
    viewport: { width: 800, height: 600 },
  });
}

// Chromium writes an origin's storage some seconds after a change, in a process of its own that a
// closing browser does not wait for, so a large library could be lost: it is written, given time,
// and written again until a browser started afresh reads it back.
export async function seedChromium(profile, url, text) {
  for (let attempt = 0; attempt < 4; attempt += 1) {
    const context = await launchChromiumProfile(profile);
    try {
      const page = context.pages()[0] ?? (await context.newPage());
      await page.goto(url);
      const stored = await page.evaluate((key) => localStorage.getItem(key), libraryKey);
      if (stored === text) return;
      await page.evaluate(([key, value]) => localStorage.setItem(key, value), [libraryKey, text]);
      await new Promise((done) => setTimeout(done, storageCommitMs));
    } finally {
      await context.close();
    }
  }
  throw new Error('Chromium did not keep the library');
}
