import { expect, test, type Page } from '@playwright/test';
import { openSettled } from './seededPage';
import { libraryKey } from '../../../tests/lib/library.mjs';

async function storedItems(page: Page): Promise<Record<string, unknown>[]> {
  const text = await page.evaluate((key) => localStorage.getItem(key), libraryKey);
  return JSON.parse(text ?? 'null').items;
}

async function importFile(page: Page, name: string, content: unknown) {
  const alert = new Promise<string>((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
  await page.locator('.import-btn input[type=file]').setInputFiles({
    name,
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(content)),
  });
  return alert;
}

const card = (page: Page, name: string) =>
  page.locator('.item-card').filter({ has: page.getByRole('heading', { name, exact: true }) });

async function saveUnchanged(page: Page, name: string) {
  await card(page, name).getByRole('button', { name: '编辑' }).click();
  const dateField = page.locator('.item-form-field input[type=date]');
  await expect(dateField).toBeVisible();
  const shown = {
    field: await dateField.inputValue(),
    kept: await page.locator('.item-form-kept-date').allTextContents(),
  };
  await page.getByRole('button', { name: '保存' }).click();
  await expect(page.locator('.item-form-overlay')).toHaveCount(0);
  return shown;
}

test('purchase dates the date field cannot hold survive a save unchanged', async ({ page }) => {
  await openSettled(page);
  const beforeYearOne = '-000001-06-01T00:00:00.000Z';
  expect(
    await importFile(page, 'backup.json', {
      counters: { item: 1, tag: 0 },
      items: [{ _id: 1, name: 'Ancient coin', purchaseDate: beforeYearOne, progressHistory: [] }],
      tags: [],
      types: ['其他'],
      meta: { defaultsSeeded: true },
    }),
  ).toBe('导入完成\n导入 1 条，失败 0 条。');
  // Milliseconds past the year 9999.
  expect(
    await importFile(page, 'rows.json', [{ name: 'Time capsule', purchaseDate: 253402300800000 }]),
  ).toBe('导入完成\n导入 1 条，失败 0 条。');
  await expect(page.locator('.item-card h3')).toHaveCount(2);
  const farFuture = '+010000-01-01T00:00:00.000Z';
  expect((await storedItems(page)).map((item) => item.purchaseDate)).toEqual([
    farFuture,
    beforeYearOne,
  ]);

  expect(await saveUnchanged(page, 'Time capsule')).toEqual({ field: '10000-01-01', kept: [] });
  expect(await saveUnchanged(page, 'Ancient coin')).toEqual({
    field: '',
    kept: [`保留原值：${beforeYearOne}`],
  });
  expect((await storedItems(page)).map((item) => item.purchaseDate)).toEqual([
    farFuture,
    beforeYearOne,
  ]);

  // A day chosen in the field replaces the stored date, and the note goes.
  await card(page, 'Ancient coin').getByRole('button', { name: '编辑' }).click();
  await page.locator('.item-form-field input[type=date]').fill('2024-05-02');
  await expect(page.locator('.item-form-kept-date')).toHaveCount(0);
  await page.getByRole('button', { name: '保存' }).click();
  await expect(page.locator('.item-form-overlay')).toHaveCount(0);
  expect((await storedItems(page)).map((item) => item.purchaseDate)).toEqual([
    farFuture,
    '2024-05-02T00:00:00.000Z',
  ]);
});
