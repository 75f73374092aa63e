import assert from 'node:assert/strict';
import { readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { waitUntil } from '../lib/processes.mjs';
import { libraryKey } from '../lib/library.mjs';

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
    const stored = await app.session.execute(`return localStorage.getItem('${libraryKey}')`);
    const expectedText = JSON.stringify(JSON.parse(stored), null, 2);

    assert.equal(await backUp(app), `备份已保存: ${fileName}`);
    await waitUntil(async () => (await savedFiles()).length === 1, {
      what: 'the first file',
    });
    assert.equal(await backUp(app), `备份已保存: ${fileName}`);
    await waitUntil(async () => (await savedFiles()).length === 2, {
      what: 'the second file',
    });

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

test(
  'a backup that cannot be saved is logged with its file name and reason',
  { timeout: 120_000 },
  async () => {
    // A file stands where the download folder should be made.
    await rm(sandbox.downloads, { recursive: true, force: true });
    await writeFile(sandbox.downloads, 'not a folder');
    const log = join(sandbox.root, 'app.log');
    const app = await sandbox.startApp({ log });
    await app.session.execute(
      `const fixed = arguments[0];
    Date.prototype.toISOString = () => fixed;`,
      instant,
    );
    // The page learns nothing of the failure, so it still names the file; the log tells why the
    // folder is missing, then what became of the download (WebKit's own words).
    assert.equal(await backUp(app), `备份已保存: ${fileName}`);
    const logged = await waitUntil(
      async () => {
        const text = await readFile(log, 'utf8');
        return (text.match(/^cannot save the download /gm) ?? []).length === 2 && text;
      },
      { what: 'the failed download in the log' },
    );
    const lines = logged.split('\n').filter((line) => line.startsWith('cannot save the download'));
    assert.deepEqual(lines, [
      `cannot save the download ${fileName}: cannot create the download folder ` +
        `${sandbox.downloads}: Not a directory`,
      lines[1],
    ]);
    assert.ok(
      lines[1].startsWith(`cannot save the download ${join(sandbox.downloads, fileName)}: `),
      lines[1],
    );
    assert.equal(await readFile(sandbox.downloads, 'utf8'), 'not a folder');
    await app.stop();
  },
);
