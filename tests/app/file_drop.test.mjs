import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { openSandbox, origin, requiredSetting } from '../lib/app.mjs';
import { runToEnd, startGroup, stopGroup, waitUntil } from '../lib/processes.mjs';

// WebKit's own demo browser, installed with the engine: a window that does take dropped files.
const acceptingBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sandbox = await openSandbox();
let droppedUri;
before(async () => {
  const file = join(sandbox.root, 'dropped.html');
  await writeFile(file, '<p>dropped</p>');
  droppedUri = pathToFileURL(file).href;
});
after(() => sandbox.dispose());

async function drop(windowId) {
  const result = await runToEnd(requiredSetting('CURIOTHEQUE_DROP_FILE'), [windowId, droppedUri], {
    env: sandbox.env,
  });
  assert.equal(result.status, 0, `the window answered the drag: ${result.stderr}`);
  return result.stdout.toString().trim();
}

test('the drop tool is accepted by a window that takes files', { timeout: 60_000 }, async () => {
  const browser = startGroup(acceptingBrowser, ['about:blank'], { env: sandbox.env });
  const windowId = await waitUntil(
    async () => {
      const found = await runToEnd(
        'xdotool',
        ['search', '--onlyvisible', '--pid', `${browser.pid}`],
        {
          env: sandbox.env,
        },
      );
      return found.stdout.toString().split('\n').find(Boolean);
    },
    { what: 'the browser window' },
  );
  assert.equal(await drop(windowId), 'accepted');
  await stopGroup(browser);
});

test(
  'a file dropped on the app is refused and leaves the page where it is',
  { timeout: 120_000 },
  async () => {
    const app = await sandbox.startApp();
    const marker = randomUUID();
    await app.session.execute(
      `window.stayMarker = arguments[0];
    window.dragEvents = [];
    for (const type of ['dragenter', 'dragover', 'drop']) {
      addEventListener(type, () => dragEvents.push(type), true);
    }`,
      marker,
    );
    const windows = await sandbox.windows();
    assert.equal(windows.length, 1);

    assert.equal(await drop(windows[0]), 'refused');
    await sleep(1000);
    const state = await app.session.execute(
      `return { marker: window.stayMarker, href: location.href, events: window.dragEvents }`,
    );
    assert.deepEqual(state, { marker, href: `${origin}/index.html`, events: [] });
    await app.stop();
  },
);
