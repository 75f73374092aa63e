import assert from 'node:assert/strict';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { openSandbox, pageReadyScript, requiredSetting } from '../lib/app.mjs';
import { libraryDocument, libraryKey } from '../lib/library.mjs';
import { runToEnd, waitUntil } from '../lib/processes.mjs';
import {
  formattedWorkbook,
  gb18030Csv,
  gb18030Items,
  sheetLibrary,
  workbookItem,
  workbookSheetNames,
} from '../lib/sheetFixtures.mjs';
import { wideCsv, wideHeader } from '../lib/wideSheet.mjs';

// The spreadsheet assistant in WebKit, in one app start: a GB18030 list and a workbook through
// the file chooser and by a drop, undo, and both exports saved in the downloads folder and read
// back.
const waitLong = { timeoutMs: 30_000 };

const sandbox = await openSandbox();
let app;
// Found before any drop: a drop leaves a window of GTK's own behind, which looks like another.
let windowId;
before(async () => {
  app = await sandbox.startApp();
  const windows = await sandbox.windows();
  assert.equal(windows.length, 1);
  [windowId] = windows;
});
after(() => sandbox.dispose());

function run(script, ...args) {
  return app.session.execute(script, ...args);
}

const cardNamesScript = `return [...document.querySelectorAll('.item-card h3')].map((name) => name.textContent)`;
const previewNamesScript = `return [...document.querySelectorAll('.sheet-dialog .sheet-import-preview td[data-field="name"]')]
  .map((cell) => cell.textContent)`;
const dialogClosedScript = `return document.querySelector('.sheet-dialog') === null`;

// Stores the library and starts the page over it in Chinese, waiting for its cards.
async function openWith(library) {
  // The mark goes with the old page, so no wait below can end on the old page's list.
  await run(
    `window.oldPage = true;
    localStorage.setItem(arguments[0], arguments[1]); localStorage.setItem('language', 'zh');
    location.reload();`,
    libraryKey,
    JSON.stringify(library),
  );
  const names = JSON.stringify(JSON.stringify(library.items.map((item) => item.name)));
  await app.session.waitFor(
    `${cardNamesScript.replace('return ', 'const names = ')};
    return !window.oldPage && document.querySelector('.items-section') !== null
      && JSON.stringify(names) === ${names}`,
    { ...waitLong, what: `the list ${names}` },
  );
  await app.session.waitFor(pageReadyScript, { what: 'the page to be ready' });
}

async function openSheets() {
  await app.user.click('.sheet-btn');
  await app.user.find('.sheet-dialog .sheet-import-file');
}

// WebKit lays the dialog out taller than its content until the first pointer event over it, when
// the panel, scrolled to its end, moves back by that much: a click aimed before would land above
// the button. The pointer comes onto the button from the window's corner first.
async function pressInDialog(selector) {
  const element = await app.user.find(`.sheet-dialog ${selector}`);
  await run(`arguments[0].scrollIntoView({ block: 'center' })`, element);
  await app.session.call('POST', '/actions', {
    actions: [
      {
        type: 'pointer',
        id: 'mouse',
        actions: [
          { type: 'pointerMove', origin: 'viewport', x: 0, y: 0 },
          { type: 'pointerMove', origin: element, x: 0, y: 0 },
        ],
      },
    ],
  });
  await app.user.click(`.sheet-dialog ${selector}`);
}

async function choose(path) {
  await app.session.sendKeys(await app.user.find('.sheet-dialog .sheet-import-file'), path);
}

// Drops the file on the middle of the window, as a file manager does.
async function dropOnWindow(path) {
  const result = await runToEnd(
    requiredSetting('CURIOTHEQUE_DROP_FILE'),
    [windowId, pathToFileURL(path).href],
    { env: sandbox.env },
  );
  assert.equal(result.stdout.toString().trim(), 'accepted', `the drop: ${result.stderr}`);
}

async function storedItems() {
  return (await app.user.stored()).items;
}

// What a stored item holds of the fields an expectation names.
function storedFields(item, expected) {
  return Object.fromEntries(Object.keys(expected).map((key) => [key, item[key]]));
}

const sheetFiles = [
  {
    name: '藏品.csv',
    bytes: gb18030Csv,
    items: gb18030Items,
    // Read in the code page it was written in, names intact.
    shows: [`return document.querySelector('.sheet-import-encoding')?.value`, 'gb18030'],
  },
  {
    name: '藏品.xlsx',
    bytes: formattedWorkbook(),
    items: [workbookItem],
    shows: [
      `return [...(document.querySelector('.sheet-import-sheet')?.options ?? [])].map((option) => option.textContent)`,
      workbookSheetNames,
    ],
  },
];

const ways = {
  'the file chooser': async (file) => {
    await openSheets();
    await choose(join(sandbox.root, file.name));
  },
  'a drop on the window': (file) => dropOnWindow(join(sandbox.root, file.name)),
};

before(async () => {
  for (const file of sheetFiles) await writeFile(join(sandbox.root, file.name), file.bytes);
});

for (const file of sheetFiles) {
  for (const [way, deliver] of Object.entries(ways)) {
    test(`${file.name} through ${way} comes in, and undo takes exactly its items back`, async () => {
      await openWith(sheetLibrary);
      const before = await storedItems();
      const names = file.items.map((item) => item.name);

      await deliver(file);
      await app.user.sees(
        `return document.querySelector('.sheet-dialog .sheet-import-file-name')?.textContent`,
        file.name,
      );
      await app.user.sees(...file.shows);
      await app.user.sees(previewNamesScript, names);
      await pressInDialog('.sheet-import-confirm');
      await app.user.sees(dialogClosedScript, true);

      // The last row on top, as a batch of new items.
      await app.user.sees(cardNamesScript, [...names].reverse().concat(['Walkman', '沙丘']));
      const added = (await storedItems()).slice(0, names.length).reverse();
      assert.deepEqual(
        added.map((item, index) => storedFields(item, file.items[index])),
        file.items,
      );
      await app.user.sees(
        `return document.querySelector('.undo-notice-text')?.textContent`,
        `已从表格导入 ${names.length} 件物品`,
      );

      await app.user.press('.undo-notice-undo', '撤销');
      await app.user.sees(`return document.querySelector('.undo-notice') === null`, true);
      await app.user.sees(cardNamesScript, ['Walkman', '沙丘']);
      assert.deepEqual(await storedItems(), before);
    });
  }
}

const exportHeader = '名称,类型,品牌,作者,制造商,购买日期,价格,状态,进度,备注,标签';

// The export's file of that kind in the downloads folder, once it is whole.
async function exported(extension, isWhole) {
  const pattern = new RegExp(
    `^curiotheque-\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d-\\d{3}Z\\.${extension}$`,
  );
  return waitUntil(
    async () => {
      const names = await readdir(sandbox.downloads).catch(() => []);
      const name = names.find((found) => pattern.test(found));
      if (name === undefined) return null;
      const bytes = await readFile(join(sandbox.downloads, name));
      return isWhole(bytes) && { name, bytes };
    },
    { ...waitLong, what: `the exported .${extension} file` },
  );
}

// The fields a spreadsheet holds, absent ones as the import leaves them.
function comparable(item) {
  const fields = ['name', 'type', 'brand', 'author', 'manufacturer', 'purchaseDate', 'price'];
  return {
    ...Object.fromEntries(fields.map((field) => [field, item[field] ?? ''])),
    status: item.status ?? '',
    progress: item.progress ?? 0,
    notes: item.notes ?? '',
    tags: item.tags.map((tag) => tag.name),
  };
}
const byName = (a, b) => a.name.localeCompare(b.name);

test('both exports land in the downloads folder, headed in Chinese, and read back', async () => {
  await openWith(sheetLibrary);
  await openSheets();
  await pressInDialog('.sheet-export-csv');
  const csv = await exported('csv', (bytes) => bytes.toString('utf8').endsWith('\r\n'));
  await pressInDialog('.sheet-export-xlsx');
  // A zip ends with its central directory's end record.
  const xlsx = await exported('xlsx', (bytes) => bytes.includes(Buffer.from('PK\u0005\u0006')));

  assert.deepEqual([...csv.bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.equal(csv.bytes.subarray(3).toString('utf8').split('\r\n')[0], exportHeader);
  assert.equal(xlsx.bytes.subarray(0, 2).toString('latin1'), 'PK');

  // Each comes back through the assistant as this app's own export, in library order; the
  // workbook then fills an empty library with every field as it was.
  await openWith(libraryDocument());
  await openSheets();
  for (const file of [csv, xlsx]) {
    await choose(join(sandbox.downloads, file.name));
    await app.user.sees(
      `return document.querySelector('.sheet-dialog .sheet-import-file-name')?.textContent`,
      file.name,
    );
    await app.user.sees(
      `return document.querySelector('.sheet-dialog .sheet-import-known')?.textContent`,
      '已识别：本应用导出的表格',
    );
    await app.user.sees(previewNamesScript, ['Walkman', '沙丘']);
  }
  await pressInDialog('.sheet-import-confirm');
  await app.user.sees(dialogClosedScript, true);
  await app.user.sees(cardNamesScript, ['沙丘', 'Walkman']);
  assert.deepEqual(
    (await storedItems()).map(comparable).sort(byName),
    sheetLibrary.items.map(comparable).sort(byName),
  );
});

// The spreadsheet import's memory of column choices.
const memoryScript = `return localStorage.getItem('curiotheque_sheet_choices')`;

test('a column choice on a file of 3,000 columns is remembered once the import is stored, not before', async () => {
  const path = join(sandbox.root, '宽表.csv');
  await writeFile(path, wideCsv());
  const lastColumn = `.sheet-dialog select[data-column="${wideHeader.at(-1)}"]`;
  const lastChoiceScript = `return document.querySelector(arguments[0])?.value ?? null`;
  const chooseFileAndBrand = async () => {
    await openSheets();
    await choose(path);
    await app.user.sees(lastChoiceScript, '', lastColumn);
    // Scrolled to, as a user would: columns out of the mapping box's view are not drawn.
    const select = await app.user.find(lastColumn);
    await run(`arguments[0].scrollIntoView({ block: 'center' })`, select);
    await app.user.choose(select, '品牌');
    await app.user.sees(lastChoiceScript, 'brand', lastColumn);
  };
  await openWith(sheetLibrary);

  // Chosen and closed: the next reading guesses afresh, and nothing was stored.
  await chooseFileAndBrand();
  await pressInDialog('.type-modal-header button');
  await app.user.sees(dialogClosedScript, true);
  await app.user.sees(memoryScript, null);

  await chooseFileAndBrand();
  await pressInDialog('.sheet-import-confirm');
  await app.user.sees(dialogClosedScript, true);
  const memory = await run(memoryScript);
  assert.ok(memory.length < 150, `the memory holds ${memory.length} characters`);

  await openSheets();
  await choose(path);
  await app.user.sees(lastChoiceScript, 'brand', lastColumn);
});
