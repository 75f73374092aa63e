import assert from 'node:assert/strict';
import { access, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openSandbox, requiredSetting, startDriver } from '../lib/app.mjs';
import { libraryDocument, libraryKey } from '../lib/library.mjs';
import { bundlePageStore, runStoreOperation } from '../lib/pageStore.mjs';
import { startGroup, stopGroup } from '../lib/processes.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';
import { newSession } from '../lib/webdriver.mjs';

const sandbox = await openSandbox();
let storeScript = '';
before(async () => {
  storeScript = await bundlePageStore();
});
after(() => sandbox.dispose());

const libraryFile = join(sandbox.dataFolder, 'library', 'curiotheque.json');
const day = '2026-03-01T10:00:00.000Z';

function book(id, name, notes = '') {
  return {
    _id: id,
    name,
    type: '书籍',
    notes,
    tags: [],
    progressHistory: [],
    createdAt: day,
    updatedAt: day,
  };
}

const exists = (path) =>
  access(path).then(
    () => true,
    () => false,
  );

const cardNamesScript = `return [...document.querySelectorAll('.item-card h3')].map((name) => name.textContent)`;

async function cardNames(session, count) {
  await session.waitFor(`return document.querySelectorAll('.item-card').length === ${count}`, {
    timeoutMs: 30_000,
    what: `${count} cards`,
  });
  return (await session.execute(cardNamesScript)).sort();
}

// Opens the storage dialog and presses its move button, giving what the dialog then says.
async function pressMove(session, button) {
  await session.click(
    await session.waitFor(`return document.querySelector('.storage-meter-open')`, {
      what: 'the meter',
    }),
  );
  await session.click(
    await session.waitFor(`return document.querySelector('${button}')`, { what: button }),
  );
  const said = await session.waitFor(
    `const said = document.querySelector('.storage-library-place-done, .storage-library-place-error');
    return said && said.textContent`,
    { timeoutMs: 30_000, what: 'the move to finish' },
  );
  await session.execute(`document.querySelector('.storage-dialog [aria-label="Close"]').click()`);
  return said;
}

async function operate(session, operation, args) {
  await session.execute(storeScript);
  const result = await runStoreOperation(session, operation, args);
  assert.equal(result.ok, true, result.message);
  return result.value;
}

test(
  'a library near the web storage ceiling moves to a file, takes what would not have fit, and comes back once it fits again',
  { timeout: 220_000 },
  async () => {
    // The built-in types are Chinese: WebKit charges the whole text two bytes a unit.
    const near = book(1, '将满', 'x'.repeat(2_000_000));
    let app = await sandbox.startApp();
    await reopenWith(app.session, JSON.stringify(libraryDocument({ items: [near] })), 'en');
    const webText = await app.session.execute(
      `return localStorage.getItem(arguments[0])`,
      libraryKey,
    );
    assert.equal(
      await pressMove(app.session, '.storage-move-to-file'),
      'The library is now kept in a file.',
    );
    assert.equal(await readFile(libraryFile, 'utf8'), webText);
    assert.match(
      await app.session.execute(`return document.querySelector('.storage-meter-text').textContent`),
      /^Library file 1\.\d\d MB, .* free on disk$/,
    );
    await app.stop();

    // The next start reads the file, gives the web copy's room back, and stores beyond it.
    app = await sandbox.startApp();
    assert.deepEqual(await cardNames(app.session, 1), ['将满']);
    assert.equal(
      await app.session.execute(`return localStorage.getItem(arguments[0])`, libraryKey),
      null,
    );
    await operate(app.session, 'createItem', [
      { name: '放不下', type: '书籍', notes: '满'.repeat(2_000_000) },
    ]);
    await app.stop();

    app = await sandbox.startApp();
    assert.deepEqual(await cardNames(app.session, 2), ['将满', '放不下'].sort());
    assert.match(
      await pressMove(app.session, '.storage-move-to-web'),
      /^The library is too large: web storage would be left with under a tenth free\./,
    );
    const [large] = (await operate(app.session, 'readLibrary', [])).items.filter(
      (item) => item.name === '放不下',
    );
    await operate(app.session, 'deleteItem', [large._id]);
    assert.equal(
      await pressMove(app.session, '.storage-move-to-web'),
      'The library is now kept in web storage.',
    );
    await app.stop();

    app = await sandbox.startApp();
    assert.deepEqual(await cardNames(app.session, 1), ['将满']);
    assert.equal(await exists(libraryFile), false, 'the file gives its room back');
    await app.stop();
  },
);

test(
  'a library file gone missing is named in an error and never replaced by an empty one',
  { timeout: 120_000 },
  async () => {
    let app = await sandbox.startApp();
    await reopenWith(
      app.session,
      JSON.stringify(libraryDocument({ items: [book(1, '文件里的书')] })),
      'en',
    );
    await pressMove(app.session, '.storage-move-to-file');
    await app.stop();
    await rm(libraryFile);

    // The page shows its error card instead of a list, which is not the page the app's start waits for.
    const { driver, base } = await startDriver(sandbox.env);
    const session = await newSession(base, requiredSetting('CURIOTHEQUE_APP'), ['--automation']);
    const shown = await session.waitFor(
      `const card = document.querySelector('.status-error'); return card && card.textContent`,
      { timeoutMs: 30_000, what: 'the error card' },
    );
    assert.ok(shown.includes(libraryFile), shown);
    assert.equal(await exists(libraryFile), false, 'nothing was written in its place');
    await session.delete().catch(() => {});
    await stopGroup(driver);
  },
);

test(
  'two windows over the library file see each other’s changes and never overwrite them',
  { timeout: 150_000 },
  async () => {
    // The library already in its file, as a finished move leaves it.
    await writeFile(libraryFile, JSON.stringify(libraryDocument({ items: [book(1, '共有的书')] })));
    await writeFile(join(sandbox.dataFolder, 'library-location'), 'file');
    const app = await sandbox.startApp();
    const { session } = app;
    const second = startGroup(requiredSetting('CURIOTHEQUE_APP'), [], { env: sandbox.env });
    assert.equal(await second.exited, 0, 'the second start hands over and ends');
    const handles = await session.waitForWindowHandles(2);
    const first = await session.currentWindow();
    const other = handles.find((handle) => handle !== first);
    for (const handle of [first, other]) {
      await session.switchToWindow(handle);
      await cardNames(session, 1);
    }

    // The first window read the library before the other window's change: its own change is
    // written over what the other stored, not instead of it.
    await session.switchToWindow(first);
    await operate(session, 'readLibrary', []);
    await session.switchToWindow(other);
    await operate(session, 'createItem', [{ name: '另一窗口', type: '书籍' }]);
    await session.switchToWindow(first);
    await session.execute(
      `return window.curiothequeStore.store.createItem({ name: '这一窗口', type: '书籍' })`,
    );
    const names = ['共有的书', '另一窗口', '这一窗口'].sort();
    for (const handle of [first, other]) {
      await session.switchToWindow(handle);
      assert.deepEqual(await cardNames(session, 3), names);
    }
    const stored = JSON.parse(await readFile(libraryFile, 'utf8'));
    assert.deepEqual(stored.items.map((item) => item.name).sort(), names);
    await app.stop();
  },
);
