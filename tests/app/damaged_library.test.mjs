import assert from 'node:assert/strict';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { waitUntil } from '../lib/processes.mjs';
import { failDatesOf1999, withItemOf1999 } from '../lib/failingDates.mjs';
import { libraryKey } from '../lib/library.mjs';
import {
  allowReads,
  countLoadingFrames,
  duneBackup,
  loadingFrames,
  refuseReads,
} from '../lib/loadingCard.mjs';

const damagedLibraries = JSON.parse(
  await readFile(new URL('../fixtures/damaged-libraries.json', import.meta.url), 'utf8'),
);

const sandbox = await openSandbox();
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(() => sandbox.dispose());

const storedText = () => app.session.execute(`return localStorage.getItem('${libraryKey}')`);

// Stores the text and starts the page over it.
async function openWithText(text) {
  // The mark goes with the old page, so the wait cannot end on the list of the old one.
  await app.session.execute(
    `window.oldPage = true; localStorage.setItem('${libraryKey}', arguments[0]); location.reload();`,
    text,
  );
  await app.session.waitFor(
    `return !window.oldPage && document.readyState === 'complete'
      && document.querySelector('.items-section') !== null`,
    { what: 'the list' },
  );
}

const texts = (selector) =>
  app.session.execute(
    `return [...document.querySelectorAll(arguments[0])].map((element) => element.textContent)`,
    selector,
  );

const clickCardButton = (index, selector) =>
  app.user.clickFound(
    `return document.querySelectorAll('.item-card')[arguments[0]]?.querySelector(arguments[1]) ?? null`,
    index,
    selector,
  );

const waitForSelector = (selector) =>
  app.session.waitFor(`return document.querySelector(${JSON.stringify(selector)}) !== null`, {
    what: selector,
  });

// Picks a file in the header's import control, as the file chooser would, and gives the alert.
async function importFile(name, content) {
  const path = join(sandbox.root, name);
  await writeFile(path, JSON.stringify(content));
  await app.session.sendKeys(await app.session.find('.import-btn input[type=file]'), path);
  return app.user.alert();
}

async function savedFiles() {
  try {
    return await readdir(sandbox.downloads);
  } catch {
    return [];
  }
}

// Runs the header's backup and gives the text of the file it saved.
async function backUp() {
  const before = await savedFiles();
  await app.user.scrollUp();
  await app.user.click('.header-controls button.btn-soft');
  const message = await app.user.alert();
  const name = message.replace('备份已保存: ', '');
  assert.ok(!before.includes(name), message);
  const path = join(sandbox.downloads, name);
  return waitUntil(() => readFile(path, 'utf8').catch(() => ''), {
    what: `${name} to be saved`,
  });
}

test(
  'damaged libraries open in every view and back up unchanged',
  { timeout: 300_000 },
  async () => {
    for (const damaged of damagedLibraries) {
      const stored = JSON.stringify(damaged.library);
      await openWithText(stored);
      assert.deepEqual(await texts('.item-card h3'), damaged.cards, damaged.case);
      assert.deepEqual(await texts('.status-card'), [], damaged.case);

      for (let index = 0; index < damaged.cards.length; index += 1) {
        await clickCardButton(index, '.item-actions .btn-soft');
        await waitForSelector('.item-form-panel');
        await app.user.closeDialog('.item-form-close', '.item-form-overlay');
        const tracked = await app.session.execute(
          `return document.querySelectorAll('.item-card')[arguments[0]].querySelector('.progress-block button') !== null`,
          index,
        );
        if (tracked) {
          await clickCardButton(index, '.progress-block button');
          await waitForSelector('.progress-panel');
          await app.user.closeDialog('.progress-header button', '.progress-overlay');
        }
      }

      // The good record comes first in every case.
      await clickCardButton(0, '.item-actions .btn-soft');
      await waitForSelector('.item-form-panel');
      assert.equal(
        await app.session.execute(
          `return document.querySelector('.item-form-body input[type=text]').value`,
        ),
        'Good record',
      );
      await app.user.click('.item-form-outline-btn');
      await waitForSelector('.tag-add-form');
      assert.deepEqual(await texts('.tag-tree-line > span'), damaged.tagTree, damaged.case);
      assert.deepEqual(
        (await texts('.tag-add-form option')).slice(1),
        damaged.parents ?? damaged.tagTree,
        damaged.case,
      );
      await app.user.closeDialog('.tag-manager-header button', '.tag-manager-overlay');
      await app.user.closeDialog('.item-form-close', '.item-form-overlay');

      await clickCardButton(0, '.progress-block button');
      await waitForSelector('.progress-history-value');
      assert.deepEqual(await texts('.progress-history-value'), ['40%', '20%'], damaged.case);
      await app.user.closeDialog('.progress-header button', '.progress-overlay');

      await app.user.click('.filters-panel button');
      await waitForSelector('.type-list');
      assert.deepEqual(await texts('.type-list li > span'), damaged.types, damaged.case);
      await app.user.closeDialog('.type-modal-header button', '.modal-overlay');

      const backup = await backUp();
      assert.equal(backup, JSON.stringify(damaged.library, null, 2), damaged.case);
      assert.equal(await storedText(), stored, damaged.case);
    }
  },
);

test(
  'a view that fails to draw leaves the error card, backup and import at hand',
  { timeout: 120_000 },
  async () => {
    const good = damagedLibraries[0];
    await openWithText(JSON.stringify(good.library));
    // The card of an item bought in 1999 cannot be drawn while the date format fails.
    await app.session.evaluate(failDatesOf1999);
    const failing = withItemOf1999(good.library);
    assert.equal(await importFile('old.json', failing), '导入完成\n导入 1 条，失败 0 条。');
    await app.session.waitFor(`return document.querySelector('.app-main .status-error') !== null`, {
      what: 'the error card',
    });
    assert.deepEqual(await texts('.app-main .status-card'), ['错误: Date format failed重试']);
    assert.deepEqual(await texts('.app-header h1'), ['Curiotheque 珍藏录']);

    const stored = await storedText();
    assert.deepEqual(JSON.parse(await backUp()), JSON.parse(stored));

    assert.equal(await importFile('good.json', good.library), '导入完成\n导入 7 条，失败 0 条。');
    await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 2`, {
      what: 'the restored cards',
    });
    assert.deepEqual(await texts('.item-card h3'), good.cards);
    assert.deepEqual(await texts('.status-card'), []);
  },
);

test(
  'a reload after a restore and each retry draw the loading card first',
  { timeout: 120_000 },
  async () => {
    await app.session.evaluate(countLoadingFrames);
    assert.equal(await importFile('dune.json', duneBackup), '导入完成\n导入 1 条，失败 0 条。');
    await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 1`, {
      what: 'the restored list',
    });
    assert.ok((await app.session.evaluate(loadingFrames)) > 0);

    // A refused file brings the error card; then the storage refuses every read for a while.
    const refused = join(sandbox.root, 'items.txt');
    await writeFile(refused, 'name\nA');
    await app.session.sendKeys(await app.session.find('.import-btn input[type=file]'), refused);
    await waitForSelector('.app-main .status-error');
    await app.session.evaluate(refuseReads, libraryKey);
    await app.session.evaluate(countLoadingFrames);
    await app.user.click('.app-main .status-error button');
    await app.session.waitFor(
      `return document.querySelector('.app-main .status-error')?.textContent === '错误: Storage unreadable重试'`,
      { what: 'the failed retry' },
    );
    assert.ok((await app.session.evaluate(loadingFrames)) > 0);

    await app.session.evaluate(allowReads);
    await app.session.evaluate(countLoadingFrames);
    await app.user.click('.app-main .status-error button');
    await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 1`, {
      what: 'the list',
    });
    assert.deepEqual(await texts('.item-card h3'), ['Dune']);
    assert.ok((await app.session.evaluate(loadingFrames)) > 0);
  },
);

test(
  'purchase dates the date field cannot hold survive a save unchanged',
  { timeout: 120_000 },
  async () => {
    const beforeYearOne = '-000001-06-01T00:00:00.000Z';
    const farFuture = '+010000-01-01T00:00:00.000Z';
    await openWithText(
      JSON.stringify({
        counters: { item: 2, tag: 0 },
        items: [
          {
            _id: 2,
            name: 'Time capsule',
            purchaseDate: farFuture,
            createdAt: '2024-05-02T00:00:00.000Z',
          },
          {
            _id: 1,
            name: 'Ancient coin',
            purchaseDate: beforeYearOne,
            createdAt: '2024-05-01T00:00:00.000Z',
          },
        ],
        tags: [],
        types: ['其他'],
        meta: { defaultsSeeded: true },
      }),
    );
    const storedDates = async () =>
      JSON.parse(await storedText()).items.map((item) => item.purchaseDate);

    for (const [index, kept] of [
      [0, []],
      [1, [`保留原值：${beforeYearOne}`]],
    ]) {
      await clickCardButton(index, '.item-actions .btn-soft');
      await waitForSelector('.item-form-panel');
      assert.deepEqual(await texts('.item-form-kept-date'), kept);
      await app.user.click('.item-form-btn-primary');
      await app.session.waitFor(`return document.querySelector('.item-form-overlay') === null`, {
        what: 'the editor to close',
      });
    }
    assert.deepEqual(await storedDates(), [farFuture, beforeYearOne]);
  },
);
