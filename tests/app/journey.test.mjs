import assert from 'node:assert/strict';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { addedItems, importedItems, readableItem, svgCover } from '../lib/journeyRecords.mjs';
import { waitUntil } from '../lib/processes.mjs';
import { builtInTypes, freshDocumentText } from '../lib/library.mjs';

const sandbox = await openSandbox();
// The restore check starts from a first start of its own.
const restoreSandbox = await openSandbox();
after(() => Promise.all([sandbox.dispose(), restoreSandbox.dispose()]));

const waitLong = { timeoutMs: 30_000 };
const backspace = '\uE003';

// Two rows under the Chinese header names: a quoted comma, tags split by "|", blanks left out.
const csvText =
  '名称,类型,品牌,价格,进度,标签\n三体,书籍,重庆出版社,23,10,科幻|经典\n"台灯, 大号",其他,,99.5,,\n';

// What a user reads off each card, top to bottom.
const cardsScript = `return [...document.querySelectorAll('.item-card')].map((card) => ({
  name: card.querySelector('h3').textContent,
  tags: [...card.querySelectorAll('.tag-pill')].map((pill) => pill.textContent),
  progress: card.querySelector('.progress-meta span:last-child')?.textContent ?? null,
  cover: card.querySelector('.item-image img') !== null,
}))`;

const shownState = `return {
  count: document.querySelector('.items-topbar p')?.textContent,
  empty: document.querySelector('.empty-box')?.textContent ?? null,
  names: [...document.querySelectorAll('.item-card h3')].map((heading) => heading.textContent),
}`;

const filterOptionsScript = `return [...document.querySelectorAll('.filters-panel select:first-of-type option')]
  .map((option) => option.textContent)`;

async function createTag(user, name) {
  await user.press('.item-form-outline-btn', '选择标签');
  await user.type(await user.find('.tag-add-form input[type=text]'), name);
  await user.press('.tag-add-form button[type=submit]', '添加');
  await user.pressIn('.tag-tree-line', 'span', name, '选择');
}

async function addItem(user, { name, type, brand, progress, tag, cover }) {
  await user.scrollUp();
  await user.press('.header-controls button', '新增物品');
  await user.type(await user.formField('名称'), name);
  await user.choose(await user.formField('类型'), type);
  if (brand) await user.type(await user.formField('品牌'), brand);
  if (progress) await user.type(await user.formField('进度'), progress);
  if (tag) {
    await createTag(user, tag);
    await user.sees(
      `return [...document.querySelectorAll('.item-tag-chip')].map((chip) => chip.firstChild.textContent)`,
      [tag],
    );
  }
  if (cover) {
    await user.press('.image-upload-btn', '生成默认封面');
    await user.find('img.image-upload-preview-img');
  }
  await user.press('.item-form-btn-primary', '创建');
  await user.sees(`return document.querySelector('.item-form-overlay') === null`, true);
}

async function recordProgress(user, percent, note) {
  const field = await user.find('.progress-panel input[type=number]');
  await user.type(field, `${backspace.repeat(3)}${percent}`);
  if (note) await user.type(await user.find('.progress-panel textarea'), note);
  await user.press('.progress-submit', '更新进度');
  await user.sees(`return document.querySelector('.progress-panel textarea').value`, '');
}

async function savedFiles(folder) {
  try {
    return await readdir(folder);
  } catch {
    return [];
  }
}

// Presses the backup button and waits until the file it names holds the stored document.
async function backUp(user, downloads) {
  await user.scrollUp();
  const storedText = await user.storedText();
  await user.press('.header-controls button', '备份数据');
  const message = await user.alert();
  const [, name] = message.match(/^备份已保存: (curiotheque-backup-[\dTZ-]+\.json)$/) ?? [];
  assert.ok(name, message);
  const path = join(downloads, name);
  await waitUntil(async () => (await savedFiles(downloads)).includes(name), {
    ...waitLong,
    what: 'the backup file',
  });
  await waitUntil(
    async () => (await readFile(path, 'utf8')) === JSON.stringify(JSON.parse(storedText), null, 2),
    { ...waitLong, what: 'the backup file to hold the library' },
  );
  return path;
}

const typeListScript = `return [...document.querySelectorAll('.type-list li span')]
  .map((span) => span.textContent)`;

test(
  'a user fills a library, backs it up, imports, restores and finds it after a restart',
  { timeout: 220_000 },
  async () => {
    let app = await sandbox.startApp();
    let user = app.user;

    // First start: an empty list and the fresh document.
    await user.sees(shownState, {
      count: '共 0 条',
      empty: '暂无符合条件的物品',
      names: [],
    });
    assert.equal(await user.storedText(), freshDocumentText);

    // A book with a generated cover, a new tag and a starting progress; a device without them.
    await addItem(user, {
      name: '沙丘',
      type: '书籍',
      progress: '20',
      tag: '科幻',
      cover: true,
    });
    await addItem(user, { name: 'Kindle', type: '电子产品', brand: 'Amazon' });
    await user.sees(cardsScript, [
      { name: 'Kindle', tags: [], progress: null, cover: false },
      { name: '沙丘', tags: ['科幻'], progress: '20%', cover: true },
    ]);
    const cover = await app.session.execute(
      `const picture = document.querySelector('.item-card img');
      return picture.decode().then(() => ({ width: picture.naturalWidth, source: picture.src }))`,
    );
    assert.ok(cover.width > 0, 'the generated cover is drawn');
    assert.ok(cover.source.startsWith(svgCover), cover.source.slice(0, 40));
    const coverSvg = decodeURIComponent(cover.source.slice(svgCover.length));
    assert.match(coverSvg, />沙<\/text>.*>书籍<\/text>/, 'the cover shows the initial and type');
    const created = await user.stored();
    assert.deepEqual(
      created.tags.map((tag) => [tag._id, tag.name, tag.parent]),
      [[1, '科幻', null]],
    );
    assert.deepEqual(created.items.map(readableItem), addedItems({ book: '沙丘', tag: '科幻' }));
    assert.equal(created.items[1].image, cover.source, 'the card shows the stored cover');

    // Progress recorded twice from the card's tracker.
    await user.pressIn('.item-card', 'h3', '沙丘', '跟踪进度');
    await user.sees(
      `return document.querySelector('.progress-header h2').textContent`,
      '沙丘 · 进度追踪',
    );
    await recordProgress(user, '45', '读完第一部');
    await recordProgress(user, '80');
    await user.sees(
      `return [...document.querySelectorAll('.progress-history-item')].map((entry) =>
        [entry.querySelector('strong').textContent, entry.querySelector('p')?.textContent ?? ''])`,
      [
        ['80%', ''],
        ['45%', '读完第一部'],
        ['20%', ''],
      ],
    );
    assert.equal(
      await app.session.execute(
        `return document.querySelector('.progress-chart polyline') !== null`,
      ),
      true,
      'three entries draw a trend',
    );
    await user.press('.progress-header button');
    await user.sees(`return document.querySelector('.progress-overlay') === null`, true);
    await user.sees(
      `return document.querySelector('.item-card .progress-meta span:last-child').textContent`,
      '80%',
    );
    const tracked = (await user.stored()).items.find((item) => item.name === '沙丘');
    assert.equal(tracked.progress, 80);
    assert.deepEqual(
      tracked.progressHistory.map((entry) => [entry.progress, entry.notes]),
      [
        [20, ''],
        [45, '读完第一部'],
        [80, ''],
      ],
    );

    // The type filter and the search narrow the list; clearing them brings everything back.
    await user.scrollUp();
    const typeFilter = await user.find('.filters-panel select');
    await user.choose(typeFilter, '电子产品');
    await user.sees(shownState, {
      count: '共 1 条',
      empty: null,
      names: ['Kindle'],
    });
    await user.choose(typeFilter, '书籍');
    await user.sees(shownState, {
      count: '共 1 条',
      empty: null,
      names: ['沙丘'],
    });
    await user.choose(typeFilter, '所有类型');
    const search = await user.find('.filters-panel input[type=search]');
    for (const [query, names] of [
      ['科幻', ['沙丘']],
      ['amazon', ['Kindle']],
    ]) {
      await user.type(search, query);
      await user.sees(shownState, { count: '共 1 条', empty: null, names });
      await user.type(search, backspace.repeat(query.length));
    }
    await user.type(search, '无此物');
    await user.sees(shownState, {
      count: '共 0 条',
      empty: '暂无符合条件的物品',
      names: [],
    });
    await user.type(search, backspace.repeat(3));
    await user.sees(shownState, {
      count: '共 2 条',
      empty: null,
      names: ['Kindle', '沙丘'],
    });

    // A new type, used by a new item; types in use cannot go, an unused one can.
    await user.scrollUp();
    await user.press('.filters-panel button', '类型管理');
    await user.type(await user.find('.type-input input'), '手办');
    await user.press('.type-input button', '添加');
    await user.sees(typeListScript, [...builtInTypes, '手办']);
    await user.press('.type-modal-header button');
    await addItem(user, { name: '初号机', type: '手办' });
    await user.press('.filters-panel button', '类型管理');
    const deletable = `return Object.fromEntries([...document.querySelectorAll('.type-list li')]
      .map((row) => [row.querySelector('span').textContent, !row.querySelector('button').disabled]))`;
    await user.sees(deletable, {
      书籍: false,
      电子产品: false,
      衣物: true,
      收藏品: true,
      其他: true,
      手办: false,
    });
    await user.pressIn('.type-list li', 'span', '衣物', '删除');
    const keptTypes = ['书籍', '电子产品', '收藏品', '其他', '手办'];
    await user.sees(typeListScript, keptTypes);
    await user.press('.type-modal-header button');
    await user.sees(filterOptionsScript, ['所有类型', ...keptTypes]);
    assert.deepEqual((await user.stored()).types, keptTypes);

    // The backup lands in the download folder and holds the stored document.
    const backedUpText = await user.storedText();
    const backupPath = await backUp(user, sandbox.downloads);

    // Two CSV rows join the library, the last row first.
    const csvPath = join(sandbox.root, '物品.csv');
    await writeFile(csvPath, csvText);
    const chooser = await user.find('.import-btn input[type=file]');
    await app.session.sendKeys(chooser, csvPath);
    assert.equal(await user.alert(), '导入完成\n导入 2 条，失败 0 条。');
    await user.sees(cardsScript, [
      { name: '台灯, 大号', tags: [], progress: null, cover: false },
      { name: '三体', tags: ['科幻', '经典'], progress: '10%', cover: false },
      { name: '初号机', tags: [], progress: null, cover: false },
      { name: 'Kindle', tags: [], progress: null, cover: false },
      { name: '沙丘', tags: ['科幻'], progress: '80%', cover: true },
    ]);
    const imported = (await user.stored()).items.slice(0, 2);
    assert.deepEqual(
      imported.map(readableItem),
      importedItems({
        lamp: '台灯, 大号',
        book: '三体',
        publisher: '重庆出版社',
        price: 23,
        tags: ['科幻', '经典'],
      }),
    );

    // Restoring the backup puts back exactly the backed-up library.
    await user.scrollUp();
    await app.session.sendKeys(await user.find('.import-btn input[type=file]'), backupPath);
    assert.equal(await user.alert(), '导入完成\n导入 3 条，失败 0 条。');
    const restoredCards = [
      { name: '初号机', tags: [], progress: null, cover: false },
      { name: 'Kindle', tags: [], progress: null, cover: false },
      { name: '沙丘', tags: ['科幻'], progress: '80%', cover: true },
    ];
    await user.sees(cardsScript, restoredCards);
    assert.equal(await user.storedText(), backedUpText);

    // Closed and started again, the app shows the same library and keeps the same document.
    const windows = await sandbox.windows();
    assert.equal(windows.length, 1, 'one window is open');
    await sandbox.closeWindow(windows[0]);
    await waitUntil(() => !app.hostRunning(), {
      ...waitLong,
      what: 'the app to end',
    });
    await app.stop();

    app = await sandbox.startApp();
    user = app.user;
    await user.sees(shownState, {
      count: '共 3 条',
      empty: null,
      names: restoredCards.map((card) => card.name),
    });
    await user.sees(cardsScript, restoredCards);
    assert.equal(await user.storedText(), backedUpText);
    await user.sees(filterOptionsScript, ['所有类型', ...keptTypes]);
    await user.pressIn('.item-card', 'h3', '沙丘', '跟踪进度');
    await user.sees(
      `return [...document.querySelectorAll('.progress-history-item strong')].map((value) => value.textContent)`,
      ['80%', '45%', '20%'],
    );
    await user.press('.progress-header button');
    await user.sees(`return document.querySelector('.progress-overlay') === null`, true);
    await user.pressIn('.item-card', 'h3', '沙丘', '编辑');
    await user.press('.item-form-outline-btn', '选择标签');
    await user.sees(
      `return [...document.querySelectorAll('.tag-tree-line > span')].map((span) => span.textContent)`,
      ['科幻'],
    );
    await app.stop();
  },
);

test(
  'a restored backup brings back its types in the filter and the type manager',
  { timeout: 120_000 },
  async () => {
    const app = await restoreSandbox.startApp();
    const user = app.user;
    const backupPath = await backUp(user, restoreSandbox.downloads);

    // After the backup, one type more and one fewer.
    await user.press('.filters-panel button', '类型管理');
    await user.type(await user.find('.type-input input'), '海报');
    await user.press('.type-input button', '添加');
    await user.pressIn('.type-list li', 'span', '收藏品', '删除');
    await user.sees(typeListScript, ['书籍', '电子产品', '衣物', '其他', '海报']);
    await user.press('.type-modal-header button');

    await app.session.sendKeys(await user.find('.import-btn input[type=file]'), backupPath);
    assert.equal(await user.alert(), '导入完成\n导入 0 条，失败 0 条。');
    assert.deepEqual((await user.stored()).types, builtInTypes);
    await user.sees(filterOptionsScript, ['所有类型', ...builtInTypes]);
    await user.press('.filters-panel button', '类型管理');
    await user.sees(typeListScript, builtInTypes);
    await app.stop();
  },
);
