import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { waitUntil } from '../lib/processes.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

async function closeTheWindow(app) {
  const windows = await sandbox.windows();
  assert.equal(windows.length, 1, 'one window is open');
  await sandbox.closeWindow(windows[0]);
}

async function waitForExit(app) {
  await waitUntil(() => !app.hostRunning(), { what: 'the app to end' });
  await app.stop();
}

// A small value and a document large enough to need more than one storage commit.
const writeScript = `
  localStorage.setItem('probe-small', arguments[0]);
  localStorage.setItem('probe-large', arguments[0] + 'x'.repeat(1000000));`;

const endings = [
  {
    name: 'a close 100 ms after the write',
    end: async (app) => {
      await sleep(100);
      await closeTheWindow(app);
    },
  },
  {
    name: 'a kill 1 s after the write',
    end: async (app) => {
      await sleep(1000);
      process.kill(app.hostPid, 'SIGKILL');
    },
  },
];

for (const { name, end } of endings) {
  test(`stored values survive ${name}`, { timeout: 120_000 }, async () => {
    const token = randomUUID();
    const first = await sandbox.startApp();
    await first.session.execute(writeScript, token);
    await end(first);
    await waitForExit(first);

    const second = await sandbox.startApp();
    const stored = await second.session.execute(`
      const large = localStorage.getItem('probe-large');
      return { small: localStorage.getItem('probe-small'), large: large && large.length,
        largeStart: large && large.slice(0, 36) };`);
    assert.deepEqual(stored, { small: token, large: 36 + 1000000, largeStart: token });
    await second.stop();
  });
}

test(
  'English chosen with the toggle is still English after a restart',
  { timeout: 120_000 },
  async () => {
    const first = await sandbox.startApp();
    await first.session.click(await first.session.find('.lang-toggle'));
    await first.session.waitFor(
      `return document.querySelector('.lang-toggle').textContent === 'EN'`,
    );
    assert.equal(await first.session.execute(`return localStorage.getItem('language')`), 'en');
    // A close keeps what was written 100 ms before it (above); the storage process commits in
    // batches, so a close in the same instant as the write may come before its batch.
    await new Promise((resolve) => setTimeout(resolve, 200));
    await closeTheWindow(first);
    await waitForExit(first);

    const second = await sandbox.startApp();
    const shown = await second.session.execute(`return {
    toggle: document.querySelector('.lang-toggle').textContent,
    heading: document.querySelector('h1').textContent,
    language: localStorage.getItem('language'),
  }`);
    assert.deepEqual(shown, {
      toggle: 'EN',
      heading: 'Curiotheque Personal Item Manager',
      language: 'en',
    });
    await second.stop();
  },
);
