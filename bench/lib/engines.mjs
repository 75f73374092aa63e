// One way to drive the page in either engine: headless Chromium through Playwright, or the app
// itself through WebKitWebDriver. Page functions are plain functions taking one argument and may
// return a promise; they are sent as source text, so they must not close over anything.
import { join } from 'node:path';
import { openSandbox, origin, pageReadyScript, startApp } from '../../tests/lib/app.mjs';
import { launchChromium } from '../../tests/lib/chromium.mjs';
import { libraryKey } from '../../tests/lib/library.mjs';
import { serveFolder } from './staticServer.mjs';

export function chromiumEngine(page, url) {
  return {
    name: 'headless Chromium',
    run: (fn, arg) => page.evaluate(fn, arg),
    async reload() {
      await page.goto(url);
      await page.waitForFunction(
        () =>
          document.readyState === 'complete' &&
          document.querySelector('h1') !== null &&
          document.querySelector('.status-card') === null,
      );
    },
    press: (selector, key) => page.locator(selector).press(key),
    async typeSpaced(selector, text, gapMs) {
      await page.locator(selector).focus();
      await page.keyboard.type(text, { delay: gapMs });
    },
  };
}

// Control, sent before a key, stays down until the keys sent end.
const webDriverKeys = { Backspace: '\uE003', 'Control+a': '\uE009a' };

export function webkitEngine(session) {
  return {
    name: 'app (test variant, Xvfb)',
    run: (fn, arg) => session.evaluate(fn, arg),
    async reload() {
      await session.call('POST', '/url', { url: `${origin}/` });
      await session.waitFor(pageReadyScript, { what: 'the page to be ready' });
    },
    async press(selector, key) {
      await session.sendKeys(await session.find(selector), webDriverKeys[key] ?? key);
    },
    // One call for the whole text, so the driver itself keeps the gaps between keys. The gap is a
    // pause on a second source, in the same steps as the key releases: a pause of its own after
    // each release would add the time the driver takes to deliver the keys to every gap.
    async typeSpaced(selector, text, gapMs) {
      await session.click(await session.find(selector));
      const keys = [...text].flatMap((key) => [
        { type: 'keyDown', value: key },
        { type: 'keyUp', value: key },
      ]);
      const gaps = [...text].flatMap(() => [
        { type: 'pause', duration: 0 },
        { type: 'pause', duration: gapMs },
      ]);
      await session.call('POST', '/actions', {
        actions: [
          { type: 'key', id: 'keyboard', actions: keys },
          { type: 'none', id: 'gaps', actions: gaps.slice(0, -1) },
        ],
      });
    },
  };
}

// Stores a library text under the page's key and opens the page on it, waiting for its cards.
export async function openSeeded(engine, text, expectedCards) {
  await engine.run(([key, stored]) => localStorage.setItem(key, stored), [libraryKey, text]);
  await engine.reload();
  const deadline = Date.now() + 120_000;
  for (;;) {
    const cards = await engine.run(() => document.querySelectorAll('.item-card').length);
    if (cards === expectedCards) return;
    if (Date.now() > deadline) throw new Error(`${cards} cards shown, ${expectedCards} expected`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Runs `measure` on the page's build in headless Chromium, at the app's window size.
export async function inChromium(pageFolder, measure, { timeoutMs } = {}) {
  const server = await serveFolder(join(pageFolder, 'dist'));
  const browser = await launchChromium();
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    if (timeoutMs) page.setDefaultTimeout(timeoutMs);
    await page.goto(server.url);
    return await measure(chromiumEngine(page, server.url));
  } finally {
    await browser.close();
    await server.close();
  }
}

// Runs `measure` in the app's test variant of that build, started in the given sandbox.
export async function inSandboxedApp(sandbox, buildFolder, measure, { scriptTimeoutMs } = {}) {
  const app = await startApp(sandbox.env, {
    binary: join(buildFolder, 'host/app/curiotheque-automation'),
  });
  try {
    if (scriptTimeoutMs) await app.session.call('POST', '/timeouts', { script: scriptTimeoutMs });
    return await measure(webkitEngine(app.session));
  } finally {
    await app.stop();
  }
}

// The same in a sandbox of its own.
export async function inApp(buildFolder, measure, options) {
  const sandbox = await openSandbox();
  try {
    return await inSandboxedApp(sandbox, buildFolder, measure, options);
  } finally {
    await sandbox.dispose();
  }
}
