import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSandbox, pageReadyScript } from '../lib/app.mjs';
import { bundlePageStore, runStoreOperation } from '../lib/pageStore.mjs';
import { waitUntil } from '../lib/processes.mjs';
import { libraryKey, unreadablePrefix } from '../lib/library.mjs';
import { growingOperations, quotaLibrary, shrinkingOperations } from '../lib/quotaCases.mjs';
import { fillStorage } from '../lib/storageFiller.mjs';

const quotaBytes = 5 * 1024 * 1024;
const quotaMessage = 'The quota has been exceeded.';

const sandbox = await openSandbox();
let storeScript = '';
let app;
before(async () => {
  storeScript = await bundlePageStore();
  app = await sandbox.startApp();
  await app.session.execute(storeScript);
});
after(() => sandbox.dispose());

// Once the page has settled, its views write to storage only when the user acts (or at the next
// start-up), and storage events reach only other windows: the store below is the only writer.
async function openStore(stored) {
  await app.session.execute(
    `localStorage.clear(); localStorage.setItem(arguments[0], arguments[1]);`,
    libraryKey,
    typeof stored === 'string' ? stored : JSON.stringify(stored),
  );
}

// Fills the storage until only about `free` more bytes fit.
function leaveFree(free) {
  return app.session.evaluate(fillStorage, { leave: free });
}

const fillerBytesScript = `return Object.keys(localStorage)
  .filter((key) => key.startsWith('filler-'))
  .reduce((bytes, key) => bytes + key.length + localStorage.getItem(key).length, 0)`;

function storedText() {
  return app.session.execute(`return localStorage.getItem(arguments[0])`, libraryKey);
}

async function loadedLibrary() {
  const loaded = await runStoreOperation(app.session, 'readLibrary', []);
  assert.equal(loaded.ok, true, loaded.message);
  return loaded.value;
}

const fillerUnitsScript = `return Object.keys(localStorage)
  .filter((key) => key.startsWith('filler-'))
  .reduce((units, key) => units + localStorage.getItem(key).length, 0)`;

test('the web view keeps 5 MiB per origin: a byte a Latin-1 character, two a UTF-16 unit', async () => {
  const measure = async (fill) => {
    await app.session.execute(`localStorage.clear()`);
    const bytes = await app.session.evaluate(fillStorage, { fill });
    return { bytes, units: await app.session.execute(fillerUnitsScript) };
  };
  const latin1 = await measure('x');
  const wide = await measure('书');
  // The last piece that did not fit leaves a few bytes: a key and one character.
  for (const { bytes } of [latin1, wide]) {
    assert.ok(bytes <= quotaBytes && bytes > quotaBytes - 24, `${bytes} bytes`);
  }
  console.log(
    `storage quota: ${quotaBytes} bytes an origin; filled with ${latin1.units} Latin-1 ` +
      `characters (${latin1.bytes} bytes with keys) or ${wide.units} UTF-16 units of Chinese ` +
      `(${wide.bytes} bytes with keys), as the library is stored, its type names being Chinese`,
  );
});

// What a change that fits leaves in the document.
const storedAfter = {
  createItem: (library) => library.items[0].name === 'Lamp' && library.counters.item === 3,
  updateItem: (library) => library.items[1].notes === 'longer notes '.repeat(20),
  insertItems: (library) => library.items.map((item) => item.name).join() === 'B,A,相机,Dune',
  createTag: (library) => library.tags[1].name === '家居' && library.tags[1].parent === 1,
  addType: (library) => library.types.at(-1) === 'Tools',
  replaceLibrary: (library) =>
    library.items.length === 3 && library.items[0].name.startsWith('Lamp'),
  deleteItem: (library) => library.items.map((item) => item._id).join() === '1',
  deleteTag: (library) => library.tags.length === 0,
  removeType: (library) => !library.types.includes('Games'),
};

for (const { operation, args } of growingOperations) {
  const stored = storedAfter[operation];
  test(`${operation} fails whole with the storage's message when full, is stored when it fits`, async () => {
    await openStore(quotaLibrary);
    const before = await storedText();

    await leaveFree(0);
    assert.deepEqual(await runStoreOperation(app.session, operation, args), {
      ok: false,
      name: 'QuotaExceededError',
      message: quotaMessage,
    });
    assert.equal(await storedText(), before);
    assert.deepEqual(await loadedLibrary(), quotaLibrary);

    await leaveFree(100_000);
    const done = await runStoreOperation(app.session, operation, args);
    assert.equal(done.ok, true, done.message);
    const after = JSON.parse(await storedText());
    assert.ok(stored(after), JSON.stringify(after));
    assert.deepEqual(await loadedLibrary(), after);
  });
}

for (const { operation, args } of shrinkingOperations) {
  const stored = storedAfter[operation];
  test(`${operation} is stored even with the storage full`, async () => {
    await openStore(quotaLibrary);
    await leaveFree(0);
    const done = await runStoreOperation(app.session, operation, args);
    assert.equal(done.ok, true, done.message);
    const after = JSON.parse(await storedText());
    assert.ok(stored(after), JSON.stringify(after));
    assert.deepEqual(await loadedLibrary(), after);
  });
}

// The names set aside under the prefix, each with whether it holds the text.
function unreadableCopies(text) {
  return app.session.execute(
    `return Object.keys(localStorage)
      .filter((key) => key.startsWith(arguments[0]))
      .map((key) => ({ key, holdsText: localStorage.getItem(key) === arguments[1] }));`,
    unreadablePrefix,
    text,
  );
}

const unreadableTexts = [
  { name: 'short text', text: '{"items": [' },
  // Over half the quota: the copy and the original cannot be kept side by side.
  { name: 'text over half the quota', text: `{"items": ["${'书'.repeat(1_400_000)}` },
];

for (const { name, text } of unreadableTexts) {
  test(`unreadable ${name} is set aside, never overwritten, and the store goes on`, async () => {
    await openStore(text);
    for (const itemName of ['Lamp', 'Desk']) {
      const done = await runStoreOperation(app.session, 'createItem', [{ name: itemName }]);
      assert.equal(done.ok, true, done.message);
    }
    const kept = await unreadableCopies(text);
    assert.equal(kept.length, 1, JSON.stringify(kept));
    assert.match(kept[0].key, new RegExp(`^${unreadablePrefix}\\d{4}-\\d\\d-\\d\\dT[\\d:.]+Z$`));
    assert.equal(kept[0].holdsText, true, 'the copy holds the text as it was');
    const library = JSON.parse(await storedText());
    assert.deepEqual(
      library.items.map((item) => item.name),
      ['Desk', 'Lamp'],
    );
  });
}

test('counters below the largest id are raised before an id is handed out', async () => {
  await openStore({ ...quotaLibrary, counters: { item: 0, tag: 0 } });
  for (const [operation, args] of [
    ['createItem', [{ name: 'Lamp' }]],
    ['createTag', ['家居']],
  ]) {
    const done = await runStoreOperation(app.session, operation, args);
    assert.equal(done.ok, true, done.message);
  }
  const library = JSON.parse(await storedText());
  assert.deepEqual(library.counters, { item: 3, tag: 2 });
  assert.deepEqual(
    library.items.map((item) => item._id),
    [3, 2, 1],
  );
  assert.deepEqual(
    library.tags.map((tag) => tag._id),
    [1, 2],
  );
});

const cardNames = `[...document.querySelectorAll('.item-card h3')].map((name) => name.textContent)`;

function shownCards(session) {
  return session.execute(`return ${cardNames}`);
}

function waitForCards(session, names) {
  return session.waitFor(
    `return document.querySelector('.status-card') === null
      && JSON.stringify(${cardNames}) === ${JSON.stringify(JSON.stringify(names))}`,
    { timeoutMs: 30_000, what: `the cards ${names}` },
  );
}

async function reloadOver(stored) {
  await openStore(stored);
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, { timeoutMs: 30_000, what: 'the page to reload' });
}

async function restart() {
  const [window] = await sandbox.windows();
  await sandbox.closeWindow(window);
  await waitUntil(() => !app.hostRunning(), { what: 'the app to end' });
  await app.stop();
  app = await sandbox.startApp();
  await app.session.execute(storeScript);
}

async function addThroughForm(session, name) {
  await session.click(await session.find('.header-controls button.btn-primary'));
  const nameField = await session.waitFor(
    `return document.querySelector('.item-form-panel input[type=text][required]')`,
    { what: 'the editor' },
  );
  await session.sendKeys(nameField, name);
  await session.click(await session.find('.item-form-btn-primary'));
}

test(
  'through the form, an item that fits is kept and one that does not shows the storage message; a restart finds the library as left',
  { timeout: 180_000 },
  async () => {
    await reloadOver(quotaLibrary);
    assert.deepEqual(await shownCards(app.session), ['相机', 'Dune']);
    await leaveFree(2_000);
    await addThroughForm(app.session, 'Lamp');
    await waitForCards(app.session, ['Lamp', '相机', 'Dune']);

    await leaveFree(0);
    const kept = await storedText();
    const fillerBytes = await app.session.execute(fillerBytesScript);
    await addThroughForm(app.session, 'Desk');
    const shownError = await app.session.waitFor(
      `return document.querySelector('.status-error')?.textContent`,
      { timeoutMs: 30_000, what: 'the error' },
    );
    assert.equal(shownError, `错误: ${quotaMessage}重试`);
    assert.equal(
      await app.session.execute(
        `return document.querySelector('.item-form-panel input[required]').value`,
      ),
      'Desk',
      'the editor stays open with what was typed',
    );
    assert.equal(await storedText(), kept);

    await restart();
    assert.deepEqual(await shownCards(app.session), ['Lamp', '相机', 'Dune']);
    assert.equal(await storedText(), kept);
    assert.equal(await app.session.execute(fillerBytesScript), fillerBytes, 'still full');

    // Deleting needs no more room, so it works in the full storage.
    const deleteButton = await app.session.execute(
      `return [...document.querySelectorAll('.item-card')]
        .find((card) => card.querySelector('h3').textContent === '相机')
        .querySelector('.btn-danger')`,
    );
    await app.session.click(deleteButton);
    assert.equal(await app.session.waitForAlert(), '确定删除该物品？');
    await app.session.acceptAlert();
    await waitForCards(app.session, ['Lamp', 'Dune']);
    assert.deepEqual(
      JSON.parse(await storedText()).items.map((item) => item.name),
      ['Lamp', 'Dune'],
    );
  },
);

test('the page starts over unreadable text of over half the quota and takes a new item', async () => {
  const unreadable = unreadableTexts.at(-1).text;
  await reloadOver(unreadable);
  assert.equal(
    await app.session.execute(`return document.querySelector('.empty-box')?.textContent`),
    '暂无符合条件的物品',
  );
  await addThroughForm(app.session, 'Lamp');
  await waitForCards(app.session, ['Lamp']);
  const kept = await unreadableCopies(unreadable);
  assert.deepEqual(
    kept.map((copy) => copy.holdsText),
    [true],
  );
  assert.deepEqual(
    JSON.parse(await storedText()).items.map((item) => item.name),
    ['Lamp'],
  );
});
