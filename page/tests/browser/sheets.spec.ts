import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';
import { dropFile } from './dropFile';
import { openWithLibrary } from './seededPage';
import { libraryDocument, libraryKey } from '../../../tests/lib/library.mjs';
import { fillStorage, removeFillers } from '../../../tests/lib/storageFiller.mjs';
import {
  duplicatesCsv,
  duplicatesKept,
  formattedWorkbook,
  gb18030Csv,
  gb18030Items,
  goodreadsCsv,
  goodreadsItems,
  notATable,
  oversizedCsv,
  problemCsv,
  problems,
  sheetLibrary,
  workbookItem,
  workbookSheetNames,
  type ExpectedItem,
} from '../../../tests/lib/sheetFixtures.mjs';
import { wideColumns, wideCsv, wideHeader } from '../../../tests/lib/wideSheet.mjs';

const texts = {
  zh: {
    button: '表格',
    undo: '撤销',
    imported: '已从表格导入 2 件物品',
    problem: (row: number, column: string, kind: string, value: string) =>
      `第 ${row} 行“${column}”：无法识别的${kind}“${value}”`,
    date: '日期',
    price: '价格',
    tooLarge: '文件超过 20 MB，未读取。 未导入任何内容。',
    notATable: '文件中没有可读取的表格。 未导入任何内容。',
    goodreads: '已识别：Goodreads 导出',
  },
  en: {
    button: 'Spreadsheets',
    undo: 'Undo',
    imported: 'Imported from a spreadsheet. Items: 2',
    problem: (row: number, column: string, kind: string, value: string) =>
      `Row ${row}, “${column}”: unreadable ${kind} “${value}”`,
    date: 'date',
    price: 'price',
    tooLarge: 'The file is larger than 20 MB and was not read. Nothing was imported.',
    notATable: 'This file holds no table that could be read. Nothing was imported.',
    goodreads: 'Recognised: Goodreads export',
  },
};

interface StoredItem {
  _id: number;
  name: string;
  tags: { name: string }[];
  [member: string]: unknown;
}

async function storedItems(page: Page): Promise<StoredItem[]> {
  const text = await page.evaluate((key) => localStorage.getItem(key), libraryKey);
  return (JSON.parse(text ?? 'null') as { items: StoredItem[] }).items;
}

// The spreadsheet import's memory of column choices, and where a first version kept it.
const memoryKey = 'curiotheque_sheet_choices';
const firstMemoryKey = 'curiotheque_sheet_mappings';

function storedMemory(page: Page) {
  return page.evaluate(
    ([current, first]) => ({
      current: localStorage.getItem(current),
      first: localStorage.getItem(first),
    }),
    [memoryKey, firstMemoryKey],
  );
}

const dialog = (page: Page) => page.locator('[role="dialog"]:has(.sheet-dialog)');
const cardNames = (page: Page) => page.locator('.item-card h3');

async function openSheets(page: Page, language: 'zh' | 'en' = 'zh') {
  await page.getByRole('button', { name: texts[language].button, exact: true }).click();
  await expect(dialog(page)).toBeVisible();
}

async function chooseFile(page: Page, name: string, content: string | Uint8Array) {
  await dialog(page)
    .locator('.sheet-import-file')
    .setInputFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(content) });
}

// What a stored item holds of the fields an expectation names; tags by name.
function storedFields(item: StoredItem, expected: ExpectedItem) {
  return Object.fromEntries(
    Object.keys(expected).map((key) =>
      key === 'tagNames'
        ? [key, item.tags.map((tag) => tag.name)]
        : [key, key === 'notes' ? (item.notes ?? '') : item[key]],
    ),
  );
}

async function importAndClose(page: Page) {
  await dialog(page).locator('.sheet-import-confirm').click();
  await expect(dialog(page)).toHaveCount(0);
}

test.describe('spreadsheet import', () => {
  test.beforeEach(async ({ page }) => {
    await openWithLibrary(page, sheetLibrary, 'zh');
    await expect(cardNames(page)).toHaveText(['Walkman', '沙丘']);
  });

  test('a known export comes in without a select touched, last row first, and the list shows it', async ({
    page,
  }) => {
    await openSheets(page);
    await chooseFile(page, 'goodreads_library_export.csv', goodreadsCsv);
    await expect(dialog(page).locator('.sheet-import-known')).toHaveText(texts.zh.goodreads);
    await expect(dialog(page).locator('select[data-column="Title"]')).toHaveValue('name');
    await expect(dialog(page).locator('select[data-column="ISBN"]')).toHaveValue('');
    await expect(dialog(page).locator('.sheet-import-type')).toHaveValue('fixed:书籍');
    await expect(dialog(page).locator('.sheet-import-preview tbody tr')).toHaveCount(2);
    await importAndClose(page);

    await expect(cardNames(page)).toHaveText(['The Shining', 'Dune (Dune #1)', 'Walkman', '沙丘']);
    const items = await storedItems(page);
    const [shining, dune] = items;
    expect(storedFields(dune, goodreadsItems[0])).toEqual(goodreadsItems[0]);
    expect(storedFields(shining, goodreadsItems[1])).toEqual(goodreadsItems[1]);
    for (const item of [shining, dune]) {
      expect(item.progressHistory).toEqual([]);
      expect(item._id).toBeGreaterThan(2);
      expect(item.createdAt).toBe(item.updatedAt);
    }
    await expect(page.locator('.undo-notice-text')).toHaveText(texts.zh.imported);
  });

  test('a GB18030 file is read as such, and the preview follows the encoding select', async ({
    page,
  }) => {
    await openSheets(page);
    await chooseFile(page, '藏品.csv', gb18030Csv);
    const encoding = dialog(page).locator('.sheet-import-encoding');
    const nameColumn = dialog(page).locator('select[data-column="名称"]');
    const previewNames = dialog(page).locator('.sheet-import-preview td[data-field="name"]');
    await expect(encoding).toHaveValue('gb18030');
    await expect(nameColumn).toHaveValue('name');
    await expect(previewNames).toHaveText(['台灯', '茶杯']);

    await encoding.selectOption('utf-8');
    await expect(nameColumn).toHaveCount(0);
    await expect(dialog(page).locator('.sheet-import-preview')).toHaveCount(0);
    await encoding.selectOption('gb18030');
    await expect(previewNames).toHaveText(['台灯', '茶杯']);
    await importAndClose(page);

    const [second, first] = await storedItems(page);
    expect(storedFields(first, gb18030Items[0])).toEqual(gb18030Items[0]);
    expect(storedFields(second, gb18030Items[1])).toEqual(gb18030Items[1]);
  });

  test('a workbook gives its date, amount and percentage cells; its sheets can be chosen', async ({
    page,
  }) => {
    await openSheets(page);
    await chooseFile(page, '藏品.xlsx', formattedWorkbook());
    const sheet = dialog(page).locator('.sheet-import-sheet');
    await expect(sheet.locator('option')).toHaveText(workbookSheetNames);
    await expect(sheet).toHaveValue(workbookSheetNames[0]);
    await sheet.selectOption(workbookSheetNames[1]);
    await expect(dialog(page).locator('select[data-column="备注"]')).toHaveValue('notes');
    await expect(dialog(page).locator('.sheet-import-confirm')).toBeDisabled();
    await sheet.selectOption(workbookSheetNames[0]);
    await expect(dialog(page).locator('.sheet-import-preview td[data-field="name"]')).toHaveText([
      '相机',
    ]);
    await importAndClose(page);

    const [camera] = await storedItems(page);
    expect(storedFields(camera, workbookItem)).toEqual(workbookItem);
  });

  test('rows whose name is taken are marked and skipped by default', async ({ page }) => {
    await openSheets(page);
    await chooseFile(page, 'list.csv', duplicatesCsv);
    const skip = dialog(page).locator('.sheet-import-skip-duplicates');
    await expect(skip).toBeChecked();
    await expect(dialog(page).locator('.sheet-import-duplicate')).toHaveCount(2);
    await expect(dialog(page).locator('.sheet-import-confirm')).toHaveText('导入 2 件物品');
    await skip.uncheck();
    await expect(dialog(page).locator('.sheet-import-confirm')).toHaveText('导入 4 件物品');
    await skip.check();
    await importAndClose(page);

    const names = (await storedItems(page)).map((item) => item.name);
    expect(names).toEqual([...duplicatesKept].reverse().concat(['Walkman', '沙丘']));
  });

  test('undo removes exactly the imported items, and refuses once one of them changed', async ({
    page,
  }) => {
    const before = await storedItems(page);
    await openSheets(page);
    await chooseFile(page, 'goodreads.csv', goodreadsCsv);
    await importAndClose(page);
    await page.locator('.undo-notice').getByRole('button', { name: texts.zh.undo }).click();
    await expect(page.locator('.undo-notice')).toHaveCount(0);
    await expect(cardNames(page)).toHaveText(['Walkman', '沙丘']);
    expect(await storedItems(page)).toEqual(before);

    await openSheets(page);
    await chooseFile(page, 'goodreads.csv', goodreadsCsv);
    await importAndClose(page);
    await page
      .locator('.item-card', { has: page.getByRole('heading', { name: 'The Shining' }) })
      .getByRole('button', { name: '编辑' })
      .click();
    await page.locator('.item-form-panel').getByLabel('状态').fill('reading');
    await page.locator('.item-form-panel').getByRole('button', { name: '保存' }).click();
    await expect(page.locator('.item-form-panel')).toHaveCount(0);
    const edited = await storedItems(page);
    await page.locator('.undo-notice').getByRole('button', { name: texts.zh.undo }).click();
    await expect(page.locator('.undo-notice-problem')).toHaveText(
      '无法撤销：导入的物品之后又有改动，未删除任何物品',
    );
    expect(await storedItems(page)).toEqual(edited);
  });

  test('a changed mapping is offered again for the same header row once an import with it is stored', async ({
    page,
  }) => {
    const typeColumn = dialog(page).locator('select[data-column="type"]');
    await openSheets(page);
    await chooseFile(page, 'list.csv', duplicatesCsv);
    await typeColumn.selectOption('notes');
    await expect(dialog(page).locator('.sheet-import-type')).toHaveValue('fixed:其他');
    await dialog(page).getByRole('button', { name: 'Close' }).click();

    // Only chosen, never stored: the next file is guessed afresh.
    await openSheets(page);
    await chooseFile(page, 'again.csv', duplicatesCsv);
    await expect(typeColumn).toHaveValue('type');
    expect(await storedMemory(page)).toEqual({ current: null, first: null });
    await typeColumn.selectOption('notes');
    await importAndClose(page);

    await openSheets(page);
    await chooseFile(page, 'third.csv', duplicatesCsv);
    await expect(typeColumn).toHaveValue('notes');
    await expect(dialog(page).locator('.sheet-import-type')).toHaveValue('fixed:其他');
  });

  test('choices remembered in the first, larger shape are offered, then kept in the small one', async ({
    page,
  }) => {
    await page.evaluate(
      ([key, header]) =>
        localStorage.setItem(
          key,
          JSON.stringify([
            [
              header,
              {
                columns: ['name', 'tags'],
                type: { kind: 'fixed', name: '书籍' },
                dateOrder: 'dmy',
              },
            ],
          ]),
        ),
      [firstMemoryKey, JSON.stringify(['name', 'type'])],
    );
    await openSheets(page);
    await chooseFile(page, 'list.csv', duplicatesCsv);
    await expect(dialog(page).locator('select[data-column="type"]')).toHaveValue('tags');
    await expect(dialog(page).locator('.sheet-import-type')).toHaveValue('fixed:书籍');
    const { current, first } = await storedMemory(page);
    expect(first).toBeNull();
    expect(JSON.parse(current ?? '')).toHaveLength(1);
  });

  test('a file of 3,000 columns maps its last column too, and is remembered in a few bytes', async ({
    page,
  }) => {
    await openSheets(page);
    await chooseFile(page, 'wide.csv', wideCsv());
    const columns = dialog(page).locator('.sheet-import-mapping select');
    await expect(columns.first()).toHaveValue('name');
    const last = dialog(page).locator(`select[data-column="${wideHeader[wideColumns - 1]}"]`);
    await last.selectOption('brand', { timeout: 30_000 });
    await expect(columns).toHaveCount(wideColumns);
    await importAndClose(page);
    const { current } = await storedMemory(page);
    expect(current?.length).toBeLessThan(150);

    await openSheets(page);
    await chooseFile(page, 'wide.csv', wideCsv());
    await expect(last).toHaveValue('brand', { timeout: 30_000 });
  });

  test('rows that would not fit in the storage are refused before anything is stored', async ({
    page,
  }) => {
    const before = await storedItems(page);
    await openSheets(page);
    await chooseFile(page, 'goodreads.csv', goodreadsCsv);
    // Filled as by another window, whose writes reach this one as storage events.
    await page.evaluate(fillStorage, {});
    await page.evaluate(() =>
      window.dispatchEvent(new StorageEvent('storage', { key: 'filler-0' })),
    );
    await dialog(page).locator('.sheet-import-confirm').click();
    await expect(dialog(page).locator('.sheet-import-error')).toHaveText(
      /^存储空间不够：这些物品约需 .+，只剩 .+。未导入任何物品。$/,
    );
    await page.evaluate(removeFillers);
    expect(await storedItems(page)).toEqual(before);
    await expect(dialog(page).locator('.sheet-import-confirm')).toBeEnabled();
  });

  test('a file dropped on the window opens the dialog with it; a dropped backup does nothing', async ({
    page,
  }) => {
    const drop = (name: string, text: string) => dropFile(page, name, text, '.items-section');
    await drop('backup.json', JSON.stringify(libraryDocument()));
    await expect(cardNames(page)).toHaveText(['Walkman', '沙丘']);
    await expect(dialog(page)).toHaveCount(0);

    await drop('list.csv', duplicatesCsv);
    await expect(dialog(page)).toBeVisible();
    await expect(dialog(page).locator('.sheet-import-file-name')).toHaveText('list.csv');
    await expect(dialog(page).locator('select[data-column="name"]')).toHaveValue('name');
  });
});

for (const language of ['zh', 'en'] as const) {
  const t = texts[language];

  test.describe(`spreadsheet messages in ${language}`, () => {
    test.beforeEach(async ({ page }) => {
      await openWithLibrary(page, sheetLibrary, language);
      await expect(cardNames(page)).toHaveText(['Walkman', '沙丘']);
      await openSheets(page, language);
    });

    test('unreadable values are listed with their rows and left empty; the rest comes in', async ({
      page,
    }) => {
      await chooseFile(page, 'problems.csv', problemCsv);
      const kinds = [t.date, t.price];
      await expect(dialog(page).locator('.sheet-import-problems li')).toHaveText(
        problems.map(({ row, column, value }, index) =>
          t.problem(row, column, kinds[index], value),
        ),
      );
      await importAndClose(page);
      const [cup, lamp] = await storedItems(page);
      expect([lamp.name, lamp.purchaseDate, lamp.price]).toEqual(['台灯', undefined, 45]);
      expect([cup.name, cup.purchaseDate, cup.price]).toEqual([
        '茶杯',
        '2024-05-01T00:00:00.000Z',
        undefined,
      ]);
    });

    test('a file too large or holding no table is refused with a message; nothing is stored', async ({
      page,
    }) => {
      // Handing 20 MB to the page takes a while on a busy machine.
      test.slow();
      const before = await storedItems(page);
      await chooseFile(page, 'huge.csv', oversizedCsv());
      await expect(dialog(page).locator('.sheet-import-error')).toHaveText(t.tooLarge);
      await chooseFile(page, 'picture.xlsx', notATable);
      await expect(dialog(page).locator('.sheet-import-error')).toHaveText(t.notATable);
      await expect(dialog(page).locator('.sheet-import-confirm')).toHaveCount(0);
      expect(await storedItems(page)).toEqual(before);
    });
  });
}

test.describe('spreadsheet export', () => {
  async function download(page: Page, button: string) {
    const [file] = await Promise.all([
      page.waitForEvent('download'),
      dialog(page).locator(button).click(),
    ]);
    return { name: file.suggestedFilename(), bytes: await readFile(await file.path()) };
  }

  test('the library downloads as CSV and XLSX; each comes back as it was', async ({ page }) => {
    await openWithLibrary(page, sheetLibrary, 'en');
    await expect(cardNames(page)).toHaveText(['Walkman', '沙丘']);
    await openSheets(page, 'en');
    const csv = await download(page, '.sheet-export-csv');
    const xlsx = await download(page, '.sheet-export-xlsx');
    expect(csv.name).toMatch(/^curiotheque-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.csv$/);
    expect(xlsx.name).toMatch(/^curiotheque-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.xlsx$/);

    // The workbook reads back as the app's own export, in library order.
    await chooseFile(page, xlsx.name, xlsx.bytes);
    await expect(dialog(page).locator('.sheet-import-known')).toHaveText(
      "Recognised: this app's own export",
    );
    await expect(dialog(page).locator('.sheet-import-preview td[data-field="name"]')).toHaveText([
      /^Walkman/,
      /^沙丘/,
    ]);
    await dialog(page).getByRole('button', { name: 'Close' }).click();

    // The CSV comes back through the header's import button into an empty library.
    await page.evaluate(
      ([key, text]) => localStorage.setItem(key, text),
      [libraryKey, JSON.stringify(libraryDocument())],
    );
    await page.reload();
    await expect(page.locator('.items-section')).toBeVisible();
    page.once('dialog', (alert) => void alert.accept());
    await page.locator('.import-btn input[type=file]').setInputFiles({
      name: csv.name,
      mimeType: 'text/csv',
      buffer: csv.bytes,
    });
    await expect(cardNames(page)).toHaveCount(2);
    const fields = ['name', 'type', 'brand', 'author', 'manufacturer', 'purchaseDate', 'price'];
    const comparable = (item: Record<string, unknown>) => ({
      ...Object.fromEntries(fields.map((field) => [field, item[field] ?? ''])),
      status: item.status ?? '',
      progress: item.progress ?? 0,
      notes: item.notes ?? '',
      tags: ((item.tags as { name: string }[]) ?? []).map((tag) => tag.name),
    });
    const back = (await storedItems(page)).map(comparable);
    expect(back).toEqual(expect.arrayContaining(sheetLibrary.items.map(comparable)));
  });
});
