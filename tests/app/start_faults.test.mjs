import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, test } from 'node:test';
import { openSandbox, requiredSetting } from '../lib/app.mjs';
import { runToEnd, waitUntil } from '../lib/processes.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());
const binary = requiredSetting('CURIOTHEQUE_APP');

// Runs the executable as a user would start it; gives up on one that does not end in time.
async function startPlain(env, timeoutMs = 20_000) {
  const startedAt = Date.now();
  const ended = await Promise.race([
    runToEnd(binary, [], { env }),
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
