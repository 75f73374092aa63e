import assert from 'node:assert/strict';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { libraryDocument } from '../lib/library.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

const libraryFolder = join(sandbox.dataFolder, 'library');
const libraryFile = join(libraryFolder, 'curiotheque.json');
const copiesFolder = join(sandbox.dataFolder, 'safety-copies');
const log = join(sandbox.root, 'app.log');

// Every request from the page, answered as status, the headers that matter and the body's text.
function ask(session, method, path, body, headers = {}) {
  return session.evaluate(
    async ({ method, path, body, headers }) => {
      const sent = Array.isArray(body) ? new Uint8Array(body) : body;
      const response = await fetch(path, { method, headers, body: sent });
      return {
        status: response.status,
        etag: response.headers.get('ETag'),
        type: response.headers.get('Content-Type'),
        text: await response.text(),
      };
    },
    { method, path, body, headers },
  );
}

test(
  'the page keeps named texts as files through the host, byte for byte, and the host refuses bad requests',
  { timeout: 180_000 },
  async () => {
    const app = await sandbox.startApp();
    const { session } = app;
    assert.deepEqual(
      await session.execute(
        `return [globalThis.curiothequeHost, Object.isFrozen(globalThis.curiothequeHost)]`,
      ),
      [{ files: true, location: 'web' }, true],
    );

    // Caught in the page: each write tells every window what changed.
    await session.execute(`window.storedEvents = [];
      addEventListener('curiotheque-host-stored', (event) => storedEvents.push(event.detail));`);

    const library = JSON.stringify({
      items: [{ name: '三体 "一"', notes: 'é\n\u2028😀' }],
    });
    const written = await ask(session, 'PUT', '/.host/files/curiotheque.json', library, {
      'If-None-Match': '*',
    });
    assert.equal(written.status, 204, written.text);
    assert.match(written.etag, /^"[0-9a-f]+"$/);
    const read = await ask(session, 'GET', '/.host/files/curiotheque.json');
    assert.deepEqual(read, {
      status: 200,
      etag: written.etag,
      type: 'application/json; charset=utf-8',
      text: library,
    });
    assert.equal(await readFile(libraryFile, 'utf8'), library);

    const refused = [
      ['PUT', '/.host/files/curiotheque.json', 'x', { 'If-Match': '"0"' }, 412],
      ['PUT', '/.host/files/curiotheque.json', 'x', { 'If-None-Match': '*' }, 412],
      ['PUT', '/.host/files/a%2Fb.json', 'x', {}, 400],
      ['PUT', '/.host/files/..%2Fescaped.json', 'x', {}, 400],
      ['PUT', '/.host/files/notes.txt', 'x', {}, 400],
      ['PUT', '/.host/files/curiotheque.json', [0x7b, 0xc0, 0xae, 0x7d], {}, 400],
      ['PUT', '/.host/location', 'disk', {}, 400],
      ['GET', '/.host/files/missing.json', undefined, {}, 404],
    ];
    for (const [method, path, body, headers, status] of refused) {
      const answer = await ask(session, method, path, body, headers);
      assert.equal(answer.status, status, `${method} ${path}: ${answer.text}`);
      assert.ok(answer.text.length > 0, `${method} ${path} says why`);
    }
    assert.equal(await readFile(libraryFile, 'utf8'), library);
    assert.deepEqual(await readdir(libraryFolder), ['curiotheque.json']);

    // A library far beyond the web storage's room goes through whole.
    const large = JSON.stringify({ notes: '珍藏'.repeat(4_000_000) });
    const replaced = await ask(session, 'PUT', '/.host/files/curiotheque.json', large, {
      'If-Match': written.etag,
    });
    assert.equal(replaced.status, 204, replaced.text);
    assert.equal(await readFile(libraryFile, 'utf8'), large);
    const readLarge = await session.evaluate(async () => {
      const response = await fetch('/.host/files/curiotheque.json');
      const text = await response.text();
      return { length: text.length, etag: response.headers.get('ETag') };
    });
    assert.deepEqual(readLarge, { length: large.length, etag: replaced.etag });

    const setAside = await ask(session, 'PUT', '/.host/files/curiotheque_data_x.json', '{');
    assert.equal(setAside.status, 204, setAside.text);
    const listed = await ask(session, 'GET', '/.host/files/?prefix=curiotheque_data');
    assert.deepEqual(JSON.parse(listed.text), ['curiotheque_data_x.json']);
    assert.equal(
      (await ask(session, 'DELETE', '/.host/files/curiotheque_data_x.json')).status,
      204,
    );
    assert.deepEqual(await readdir(libraryFolder), ['curiotheque.json']);

    const status = JSON.parse((await ask(session, 'GET', '/.host/status')).text);
    assert.deepEqual(
      { ...status, freeBytes: typeof status.freeBytes },
      {
        location: 'web',
        folder: libraryFolder,
        libraryFile,
        libraryBytes: Buffer.byteLength(large),
        freeBytes: 'number',
      },
    );
    const tag = (answer) => answer.etag.slice(1, -1);
    assert.deepEqual(await session.execute(`return storedEvents`), [
      { file: 'curiotheque.json', tag: tag(written) },
      { file: 'curiotheque.json', tag: tag(replaced) },
      { file: 'curiotheque_data_x.json', tag: tag(setAside) },
      { file: 'curiotheque_data_x.json', tag: null },
    ]);
    await app.stop();
  },
);

async function newestCopy() {
  const copies = (await readdir(copiesFolder)).sort();
  return {
    count: copies.length,
    files: await readdir(join(copiesFolder, copies.at(-1))),
  };
}

test(
  'a start in file mode tells the page before its first read and keeps a safety copy of the whole file only',
  { timeout: 180_000 },
  async () => {
    const day = '2026-03-01T10:00:00.000Z';
    const item = {
      _id: 1,
      name: '文件里的书',
      type: '书籍',
      tags: [],
      progressHistory: [],
    };
    const library = JSON.stringify(
      libraryDocument({ items: [{ ...item, createdAt: day, updatedAt: day }] }),
    );
    const first = await sandbox.startApp({ log });
    assert.equal(
      (await ask(first.session, 'PUT', '/.host/files/curiotheque.json', library)).status,
      204,
    );
    assert.equal((await ask(first.session, 'PUT', '/.host/location', 'file')).status, 204);
    await first.stop();
    // What a crash in the middle of a write leaves behind.
    await writeFile(join(libraryFolder, '.curiotheque.json.tmp'), library.slice(0, 10));

    const second = await sandbox.startApp({ log });
    assert.deepEqual(await second.session.execute(`return globalThis.curiothequeHost`), {
      files: true,
      location: 'file',
    });
    await second.session.waitFor(
      `return [...document.querySelectorAll('.item-card h3')].some((name) => name.textContent === '${item.name}')`,
      { what: 'the card of the item in the file' },
    );
    assert.deepEqual(await readdir(libraryFolder), ['curiotheque.json']);
    const copied = await newestCopy();
    assert.deepEqual(copied.files, ['curiotheque.json']);
    await second.stop();

    await writeFile(libraryFile, library.slice(0, -1));
    const third = await sandbox.startApp({ log });
    await third.stop();
    assert.equal((await newestCopy()).count, copied.count, 'no copy of a damaged file');
    assert.match(await readFile(log, 'utf8'), /curiotheque\.json looks damaged: no safety copy/);
  },
);
