import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';
import { openSettled } from './seededPage';
import { builtInTypes, libraryDocument, libraryKey } from '../../../tests/lib/library.mjs';

const maxImportBytes = 8 * 1024 * 1024;

const seededLibrary = libraryDocument({
  items: [
    {
      _id: 2,
      name: '相机',
      type: '电子产品',
      price: 1999.5,
      progress: 30,
      tags: [{ _id: 1, name: '旅行' }],
      progressHistory: [{ timestamp: '2024-05-01T00:00:00.000Z', progress: 30, notes: '' }],
      createdAt: '2024-05-01T00:00:00.000Z',
      updatedAt: '2024-05-01T00:00:00.000Z',
    },
    { _id: 1, name: 'Dune', type: '书籍', tags: [], progressHistory: [] },
  ],
  tags: [
    {
      _id: 1,
      name: '旅行',
      parent: null,
      createdAt: '2024-05-01T00:00:00.000Z',
      updatedAt: '2024-05-01T00:00:00.000Z',
    },
  ],
  types: [...builtInTypes, 'Games'],
});

async function openApp(page: Page, stored: { library?: unknown; language?: 'zh' | 'en' } = {}) {
  await openSettled(page);
  await page.evaluate(
    ([key, library, language]) => {
      localStorage.clear();
      if (library !== undefined) localStorage.setItem(key, JSON.stringify(library));
      if (language) localStorage.setItem('language', language);
    },
    [libraryKey, stored.library, stored.language] as const,
  );
  await page.reload();
  await expect(page.locator('.status-card')).toHaveCount(0);
}

function storedText(page: Page): Promise<string | null> {
  return page.evaluate((key) => localStorage.getItem(key), libraryKey);
}

async function storedLibrary(page: Page) {
  return JSON.parse((await storedText(page)) ?? 'null');
}

// Accepts the next alert at once (it blocks the page until answered) and gives its message.
function nextAlert(page: Page): Promise<string> {
  return new Promise((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
}

// Picks a file in the header's import control and gives the message of the alert that follows.
async function importFile(page: Page, name: string, content: string | Buffer): Promise<string> {
  const alert = nextAlert(page);
  await page
    .locator('.import-btn input[type=file]')
    .setInputFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(content) });
  return alert;
}

async function importFailing(page: Page, name: string, content: string | Buffer) {
  let alerted = false;
  page.on('dialog', (dialog) => {
    alerted = true;
    void dialog.accept();
  });
  await page
    .locator('.import-btn input[type=file]')
    .setInputFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(content) });
  const card = page.locator('.status-card.status-error');
  await expect(card).toBeVisible();
  expect(alerted).toBe(false);
  return card;
}

async function backUp(page: Page) {
  const alert = nextAlert(page);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: /^(备份数据|Backup Data)$/ }).click(),
  ]);
  const text = await readFile(await download.path(), 'utf8');
  return { fileName: download.suggestedFilename(), message: await alert, text };
}

test('a backup downloads the stored document under its timestamped name', async ({ page }) => {
  await openApp(page, { library: seededLibrary });
  const { fileName, message, text } = await backUp(page);
  expect(fileName).toMatch(/^curiotheque-backup-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json$/);
  expect(message).toBe(`备份已保存: ${fileName}`);
  expect(text).toBe(JSON.stringify(seededLibrary, null, 2));
});

test('restoring a backup into an emptied library gives the same document', async ({ page }) => {
  await openApp(page, { library: seededLibrary, language: 'en' });
  const { text } = await backUp(page);
  const before = await storedText(page);

  await openApp(page, { language: 'en' });
  expect(await storedLibrary(page)).toMatchObject({ items: [] });
  const message = await importFile(page, 'restore.json', text);

  expect(message).toBe('Import completed\n2 imported, 0 failed.');
  expect(await storedText(page)).toBe(before);
  await expect(page.locator('.item-card h3')).toHaveText(['相机', 'Dune']);
});

test('imports the Chinese-header CSV example end to end', async ({ page }) => {
  await openApp(page);
  const csv = '\uFEFF名称,类型,价格,进度,标签\r\n"台灯, 大号",,abc,150,a|b||a\r\n';
  const message = await importFile(page, 'items.csv', csv);

  expect(message).toBe('导入完成\n导入 1 条，失败 0 条。');
  const [item] = (await storedLibrary(page)).items;
  expect(item).toMatchObject({
    _id: 1,
    name: '台灯, 大号',
    type: '其他',
    price: 0,
    progress: 100,
    tags: [{ name: 'a' }, { name: 'b' }],
    progressHistory: [],
  });
  await expect(page.locator('.item-card h3')).toHaveText(['台灯, 大号']);
});

test('three CSV rows give the English alert and stand first, last row first', async ({ page }) => {
  await openApp(page, { library: seededLibrary, language: 'en' });
  const message = await importFile(page, 'three.CSV', 'name,brand\nA,x\nB,y\nC,z\n');
  expect(message).toBe('Import completed\n3 imported, 0 failed.');
  const names = (await storedLibrary(page)).items.map((item: { name: string }) => item.name);
  expect(names).toEqual(['C', 'B', 'A', '相机', 'Dune']);
});

// Builds a CSV file of the given size inside the page and hands it to the import control, which
// is far quicker than sending megabytes through the driver.
async function chooseSizedCsv(page: Page, name: string, size: number) {
  await page.evaluate(
    ([fileName, fileSize]) => {
      const bytes = new Uint8Array(fileSize).fill(0x0a);
      bytes.set(new TextEncoder().encode('name\nBig\n'));
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], fileName));
      const input = document.querySelector<HTMLInputElement>('.import-btn input[type=file]')!;
      input.files = transfer.files;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    },
    [name, size] as const,
  );
}

test('a file of exactly 8 MiB passes and one byte more is refused in Chinese', async ({ page }) => {
  await openApp(page, { language: 'en' });
  const alert = nextAlert(page);
  await chooseSizedCsv(page, 'exact.csv', maxImportBytes);
  expect(await alert).toBe('Import completed\n1 imported, 0 failed.');
  const before = await storedText(page);

  let alerted = false;
  page.on('dialog', () => {
    alerted = true;
  });
  await chooseSizedCsv(page, 'large.csv', maxImportBytes + 1);
  await expect(page.locator('.status-card.status-error')).toContainText('文件超过 8MB，请拆分导入');
  expect(alerted).toBe(false);
  expect(await storedText(page)).toBe(before);
});

test('an unsupported extension and a null row leave storage unchanged', async ({ page }) => {
  await openApp(page, { library: seededLibrary, language: 'en' });
  const before = await storedText(page);

  const unsupported = await importFailing(page, 'items.txt', 'name\nA');
  await expect(unsupported).toContainText('Only .json/.csv files are supported.');
  expect(await storedText(page)).toBe(before);

  await page.getByRole('button', { name: 'Retry' }).click();
  await expect(page.locator('.status-card')).toHaveCount(0);
  const nullRow = await importFailing(page, 'rows.json', '[{"name":"A"},null]');
  await expect(nullRow).toContainText('Error');
  expect(await storedText(page)).toBe(before);
});
