import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openSandbox } from './lib/app.mjs';
import { waitUntil } from './lib/processes.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

const instant = '2026-03-07T09:05:02.481Z';
const fileName = 'curiotheque-backup-2026-03-07T09-05-02-481Z.json';
const secondName = 'curiotheque-backup-2026-03-07T09-05-02-481Z (1).json';

async function backUp(app) {
  const button = await app.session.find('.header-controls button.btn-soft');
  assert.equal(await app.session.execute(`return arguments[0].textContent`, button), '备份数据');
  await app.session.click(button);
  const message = await app.session.waitForAlert();
  await app.session.acceptAlert();
  return message;
}

async function savedFiles() {
  try {
    return (await readdir(sandbox.downloads)).sort();
  } catch {
    return [];
  }
}

test(
  'backups land in the download folder and never replace each other',
  { timeout: 120_000 },
  async () => {
    const app = await sandbox.startApp();
    // Both backups get the same timestamp, so the second name is already taken.
    await app.session.execute(
      `const fixed = arguments[0];
    Date.prototype.toISOString = () => fixed;`,
      instant,
    );
    const stored = await app.session.execute(`return localStorage.getItem('curiotheque_data')`);
    const expectedText = JSON.stringify(JSON.parse(stored), null, 2);

    assert.equal(await backUp(app), `备份已保存: ${fileName}`);
    await waitUntil(async () => (await savedFiles()).length === 1, { what: 'the first file' });
    assert.equal(await backUp(app), `备份已保存: ${fileName}`);
    await waitUntil(async () => (await savedFiles()).length === 2, { what: 'the second file' });

    assert.deepEqual(await savedFiles(), [fileName, secondName].sort());
    for (const name of [fileName, secondName]) {
      await waitUntil(
        async () => (await readFile(join(sandbox.downloads, name), 'utf8')) === expectedText,
        { what: `${name} to hold the backup` },
      );
    }
    await app.stop();
  },
);
