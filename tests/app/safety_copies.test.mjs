import assert from 'node:assert/strict';
import { cp, readdir, readFile, rm, stat, truncate, open } from 'node:fs/promises';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { commandName, descendants, waitUntil } from '../lib/processes.mjs';
import { libraryKey } from '../lib/library.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

const storageFolder = join(sandbox.dataFolder, 'localstorage');
const databaseName = 'curiotheque_localhost_0.localstorage';
const copiesFolder = join(sandbox.dataFolder, 'safety-copies');
const log = join(sandbox.root, 'app.log');

const day = '2026-03-01T10:00:00.000Z';
const library = {
  counters: { item: 2, tag: 0 },
  items: [2, 1].map((id) => ({
    _id: id,
    name: id === 1 ? '三体 (kept safe)' : 'Kindle Paperwhite',
    type: '书籍',
    notes: '第二个盒子里。'.repeat(40),
    tags: [],
    progressHistory: [],
    createdAt: day,
    updatedAt: day,
  })),
  tags: [],
  types: ['书籍', '电子产品', '衣物', '收藏品', '其他'],
  meta: { defaultsSeeded: true },
};
const libraryText = JSON.stringify(library);

async function start() {
  return sandbox.startApp({ log });
}

// Closes the window as a user does and waits until the storage process has written and ended.
async function close(app) {
  const storage = descendants(app.hostPid).filter((pid) =>
    commandName(pid).startsWith('WebKitNetwork'),
  );
  const [window] = await sandbox.windows();
  await sandbox.closeWindow(window);
  await waitUntil(() => !app.hostRunning(), { what: 'the app to end' });
  await waitUntil(() => storage.every((pid) => commandName(pid) === ''), {
    timeoutMs: 30_000,
    what: 'the storage process to end',
  });
  await app.stop();
}

async function copies() {
  try {
    return (await readdir(copiesFolder)).sort();
  } catch {
    return [];
  }
}

async function storedNames(app) {
  return app.session.execute(
    `return JSON.parse(localStorage.getItem('${libraryKey}')).items.map((item) => item.name)`,
  );
}

async function shownNames(app) {
  return app.session.waitFor(
    `const cards = [...document.querySelectorAll('.item-card h3')];
    return document.querySelector('.status-card') === null && cards.length > 0 &&
      cards.map((card) => card.textContent);`,
    { what: 'the item cards' },
  );
}

// What the README tells a user: with the app closed, remove the storage files and copy the
// safety copy's files in their place.
async function bringBack(copy) {
  for (const name of await readdir(storageFolder)) {
    if (name.startsWith(databaseName)) {
      await rm(join(storageFolder, name));
    }
  }
  for (const name of await readdir(join(copiesFolder, copy))) {
    await cp(join(copiesFolder, copy, name), join(storageFolder, name));
  }
}

async function logSince(offset) {
  return (await readFile(log)).subarray(offset).toString('utf8');
}

async function logSize() {
  try {
    return (await stat(log)).size;
  } catch {
    return 0;
  }
}

test(
  'each start keeps a safety copy of a changed library, and a copy brings it back',
  { timeout: 240_000 },
  async () => {
    let app = await start();
    await app.session.execute(`localStorage.setItem('${libraryKey}', arguments[0])`, libraryText);
    await close(app);
    assert.deepEqual(await copies(), [], 'the first start had nothing to copy');

    app = await start();
    const [first] = await copies();
    assert.match(first ?? '', /^\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d$/);
    const held = await readdir(join(copiesFolder, first));
    assert.ok(held.includes(databaseName), `the copy holds the database: ${held}`);
    assert.ok(held.every((name) => name.startsWith(databaseName) && !name.endsWith('-shm')));
    await close(app);

    // WebKit may leave recent saves in the write-ahead log at close and fold them into the
    // database at the next start: the same library in other bytes, so it is copied again.
    app = await start();
    await close(app);
    const settled = await copies();
    assert.ok(settled.length <= 2, `copies: ${settled}`);
    app = await start();
    assert.deepEqual(await copies(), settled, 'a start with nothing changed takes no copy');
    // The library is lost: replaced by an empty one.
    await app.session.execute(
      `const library = JSON.parse(localStorage.getItem('${libraryKey}'));
      library.items = [];
      localStorage.setItem('${libraryKey}', JSON.stringify(library));`,
    );
    await close(app);

    await bringBack(first);
    app = await start();
    assert.deepEqual(await shownNames(app), ['Kindle Paperwhite', '三体 (kept safe)']);
    assert.equal(
      await app.session.execute(`return localStorage.getItem('${libraryKey}')`),
      libraryText,
    );
    await close(app);
  },
);

// WebKit's handling of a damaged file is measured here; whatever it does, the start must go on,
// the page must show only what it finds, and the newest copy must still hold the library.
const damages = [
  [
    'cut to half its length',
    async (file) => truncate(file, Math.floor((await stat(file)).size / 2)),
  ],
  [
    'overwritten with zeros from its start',
    async (file) => {
      const handle = await open(file, 'r+');
      await handle.write(Buffer.alloc(4096), 0, 4096, 0);
      await handle.close();
    },
  ],
];

for (const [damage, harm] of damages) {
  test(
    `a storage file ${damage} blocks nothing and the newest copy holds the library`,
    {
      timeout: 240_000,
    },
    async () => {
      const before = await copies();
      const database = join(storageFolder, databaseName);
      // Everything written is in the database itself once the app has closed.
      const beside = (await readdir(storageFolder)).filter((name) => name !== databaseName);
      await harm(database);
      const sizeDamaged = (await stat(database)).size;

      const offset = await logSize();
      const app = await start();
      const found = await app.session.execute(`return {
      keys: Object.keys(localStorage).sort(),
      errors: [...document.querySelectorAll('.status-error')].map((card) => card.textContent),
      cards: document.querySelectorAll('.item-card').length,
    }`);
      const hostSaid = (await logSince(offset))
        .split('\n')
        .filter((line) => line.startsWith('the stored library'));
      console.log(
        `damaged storage (${damage}, ${sizeDamaged} bytes, beside it: ${beside.join(' ') || 'nothing'}): ` +
          `the page found keys [${found.keys}], ${found.cards} cards, errors [${found.errors}]; ` +
          `the database is ${(await stat(database)).size} bytes after the start; the host said: ` +
          `${hostSaid.join(' / ') || 'nothing'}`,
      );
      assert.equal(hostSaid.length, 1, 'the host names the damaged file once');
      assert.match(hostSaid[0], /looks damaged: no safety copy taken from it/);
      assert.deepEqual(await copies(), before, 'no copy was taken and none was removed');
      await close(app);

      const newest = before.at(-1);
      await bringBack(newest);
      const restored = await start();
      assert.deepEqual(await storedNames(restored), ['Kindle Paperwhite', '三体 (kept safe)']);
      await close(restored);
    },
  );
}
