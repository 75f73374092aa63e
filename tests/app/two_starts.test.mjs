import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, test } from 'node:test';
import { openSandbox, pageReadyScript, requiredSetting } from '../lib/app.mjs';
import { startGroup, waitUntil } from '../lib/processes.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

test(
  'a second start opens a window of the first and shares its library',
  { timeout: 120_000 },
  async () => {
    const app = await sandbox.startApp();
    const second = startGroup(requiredSetting('CURIOTHEQUE_APP'), [], { env: sandbox.env });
    const status = await Promise.race([
      second.exited,
      new Promise((resolve) => setTimeout(() => resolve('still running after 15 s'), 15_000)),
    ]);
    assert.equal(status, 0, 'the second start hands over and ends');

    await waitUntil(async () => (await sandbox.windows()).length === 2, {
      what: 'a second window',
    });
    assert.ok(app.hostRunning());
    const handles = await app.session.waitForWindowHandles(2);
    const firstWindow = await app.session.currentWindow();
    const secondWindow = handles.find((handle) => handle !== firstWindow);

    await app.session.switchToWindow(firstWindow);
    await app.session.execute(`window.seenChanges = [];
    addEventListener('storage', (event) => seenChanges.push([event.key, event.newValue]));`);
    await app.session.switchToWindow(secondWindow);
    await app.session.waitFor(pageReadyScript, { what: 'the second page to be ready' });
    const token = randomUUID();
    await app.session.execute(`localStorage.setItem('probe', arguments[0])`, token);

    await app.session.switchToWindow(firstWindow);
    const seen = await app.session.waitFor(
      `return window.seenChanges.length > 0 && {
      value: localStorage.getItem('probe'), events: window.seenChanges }`,
      { what: 'the change to reach the first window' },
    );
    assert.deepEqual(seen, { value: token, events: [['probe', token]] });
    await app.stop();
  },
);
