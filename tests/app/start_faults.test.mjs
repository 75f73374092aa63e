import assert from 'node:assert/strict';
import { access, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, test } from 'node:test';
import { openSandbox, requiredSetting } from '../lib/app.mjs';
import { isAlive, runToEnd, startGroup, waitUntil } from '../lib/processes.mjs';
import { describePng } from '../lib/screenshot.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());
const binary = requiredSetting('CURIOTHEQUE_APP');
// The executable as shipped, without the driver's hooks.
const shippedBinary = requiredSetting('CURIOTHEQUE_SHIPPED_APP');
const socket = join(sandbox.dataFolder, 'instance.sock');

// Runs the executable as a user would start it; gives up on one that does not end in time.
async function startPlain(env, { timeoutMs = 20_000, executable = binary } = {}) {
  const startedAt = Date.now();
  const ended = await Promise.race([
    runToEnd(executable, [], { env }),
    new Promise((resolve) => setTimeout(() => resolve({ status: 'still running' }), timeoutMs)),
  ]);
  return { ...ended, seconds: (Date.now() - startedAt) / 1000 };
}

test('a data folder that cannot be made ends the start with its reason and 101', async () => {
  const blocked = join(sandbox.root, 'not a folder');
  await writeFile(blocked, 'a file where the data folders should be');
  const ended = await startPlain({ ...sandbox.env, XDG_DATA_HOME: blocked });
  assert.equal(ended.status, 101);
  assert.match(ended.stderr, /^Failed to setup app: cannot create .*com\.curiotheque\.desktop: /m);
});

test(
  'a second start gives up within seconds on a first process that does not answer',
  { timeout: 120_000 },
  async () => {
    const app = await sandbox.startApp();
    process.kill(app.hostPid, 'SIGSTOP');
    let ended;
    try {
      ended = await startPlain(sandbox.env);
    } finally {
      process.kill(app.hostPid, 'SIGCONT');
    }
    assert.equal(ended.status, 101, `status ${ended.status}; ${ended.stderr}`);
    assert.match(ended.stderr, /Curiotheque is already running but has not answered for 5 s; /);
    assert.ok(ended.seconds < 10, `the start took ${ended.seconds} s to give up`);

    // Woken again, the first process opens no window for the start that gave up, and still
    // serves its page and later starts.
    const ready = await app.session.execute(`return document.readyState`);
    assert.equal(ready, 'complete');
    await sleep(1_000);
    assert.equal((await sandbox.windows()).length, 1, 'no window for the abandoned start');
    const next = await startPlain(sandbox.env);
    assert.equal(next.status, 0, next.stderr);
    await waitUntil(async () => (await sandbox.windows()).length === 2, {
      what: 'a window for the next start',
    });
    await app.stop();
  },
);

async function tool(command, args) {
  const result = await runToEnd(command, args, { env: sandbox.env });
  if (result.status !== 0) {
    throw new Error(`${command} failed: ${result.stderr}`);
  }
  return result.stdout;
}

async function windowShape(id) {
  const geometry = (await tool('xwininfo', ['-id', id])).toString();
  const name = (await tool('xprop', ['-id', id, 'WM_NAME'])).toString();
  return {
    width: Number(/^\s*Width: (\d+)$/m.exec(geometry)?.[1]),
    height: Number(/^\s*Height: (\d+)$/m.exec(geometry)?.[1]),
    title: /= "(.*)"$/m.exec(name)?.[1],
  };
}

test(
  'the shipped executable paints an 800 × 600 window, serves a second start and ends with 0 and no socket once its windows close',
  { timeout: 120_000 },
  async () => {
    const first = startGroup(shippedBinary, [], { env: sandbox.env });
    const [window] = await waitUntil(
      async () => {
        const found = await sandbox.windows();
        return found.length === 1 && found;
      },
      { timeoutMs: 20_000, what: 'the window' },
    );
    assert.deepEqual(await windowShape(window), { width: 800, height: 600, title: 'Curiotheque' });
    // The page has painted once the window holds more than one colour.
    await waitUntil(
      async () =>
        (await describePng(await tool('import', ['-window', window, 'png:-']))).colours > 1,
      { timeoutMs: 20_000, intervalMs: 200, what: 'the window to be painted' },
    );

    const second = await startPlain(sandbox.env, { executable: shippedBinary });
    assert.equal(second.status, 0, `second start: ${second.stderr}`);
    const windows = await waitUntil(
      async () => {
        const found = await sandbox.windows();
        return found.length === 2 && found;
      },
      { what: 'a second window' },
    );
    assert.ok(isAlive(first.pid), 'the first process serves the second start');
    await access(socket);

    for (const id of windows) {
      await sandbox.closeWindow(id);
    }
    assert.equal(await first.exited, 0, 'exit status after closing every window');
    await assert.rejects(access(socket), { code: 'ENOENT' }, 'the socket is removed');
  },
);

test('without a display the start ends with its reason and 101', async () => {
  const withoutDisplay = { ...sandbox.env };
  delete withoutDisplay.DISPLAY;
  const ended = await startPlain(withoutDisplay, { executable: shippedBinary });
  assert.equal(ended.status, 101);
  assert.match(ended.stderr, /^Failed to setup app: /m);
});
