import { readFile } from 'node:fs/promises';
import { expect, test, type Page } from '@playwright/test';
import { damagedLibraries } from '../support/damagedLibraries';
import { openSettled } from './seededPage';
import { failDatesOf1999, withItemOf1999 } from '../../../tests/lib/failingDates.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';

function storedText(page: Page): Promise<string | null> {
  return page.evaluate((key) => localStorage.getItem(key), libraryKey);
}

async function openWithText(page: Page, text: string) {
  await openSettled(page);
  await page.evaluate(([key, value]) => localStorage.setItem(key, value), [libraryKey, text]);
  await page.reload();
}

const texts = (page: Page, selector: string) =>
  page.locator(selector).evaluateAll((elements) => elements.map((element) => element.textContent));

// Accepts the next alert (it blocks the page until answered) and gives its message.
function nextAlert(page: Page): Promise<string> {
  return new Promise((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
}

async function backUp(page: Page) {
  const alert = nextAlert(page);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: '备份数据' }).click(),
  ]);
  await alert;
  return readFile(await download.path(), 'utf8');
}

async function closeDialog(page: Page, button: string, overlay: string) {
  await page.locator(button).click();
  await expect(page.locator(overlay)).toHaveCount(0);
}

for (const damaged of damagedLibraries) {
  test(`a library with ${damaged.case} opens in every view and backs up unchanged`, async ({
    page,
  }) => {
    const stored = JSON.stringify(damaged.library);
    await openWithText(page, stored);
    await expect(page.locator('.item-card h3')).toHaveText(damaged.cards);
    await expect(page.locator('.status-card')).toHaveCount(0);

    const cards = page.locator('.item-card');
    for (let index = 0; index < damaged.cards.length; index += 1) {
      await cards.nth(index).getByRole('button', { name: '编辑' }).click();
      await expect(page.locator('.item-form-panel')).toBeVisible();
      await closeDialog(page, '.item-form-close', '.item-form-overlay');
      const track = cards.nth(index).getByRole('button', { name: '跟踪进度' });
      if ((await track.count()) > 0) {
        await track.click();
        await expect(page.locator('.progress-panel')).toBeVisible();
        await closeDialog(page, '.progress-header button', '.progress-overlay');
      }
    }

    // The good record comes first in every case.
    await cards.first().getByRole('button', { name: '编辑' }).click();
    await expect(page.locator('.item-form-body input[type=text]').first()).toHaveValue(
      'Good record',
    );
    await page.locator('.item-form-outline-btn').click();
    await expect(page.locator('.tag-add-form')).toBeVisible();
    expect(await texts(page, '.tag-tree-line > span')).toEqual(damaged.tagTree);
    expect((await texts(page, '.tag-add-form option')).slice(1)).toEqual(
      damaged.parents ?? damaged.tagTree,
    );
    await closeDialog(page, '.tag-manager-header button', '.tag-manager-overlay');
    await closeDialog(page, '.item-form-close', '.item-form-overlay');

    await cards.first().getByRole('button', { name: '跟踪进度' }).click();
    await expect(page.locator('.progress-history-value')).toHaveText(['40%', '20%']);
    await closeDialog(page, '.progress-header button', '.progress-overlay');

    await page.getByRole('button', { name: '类型管理' }).click();
    await expect(page.locator('.type-list li > span')).toHaveText(damaged.types);
    await closeDialog(page, '.type-modal-header button', '.modal-overlay');

    const backup = await backUp(page);
    expect(JSON.parse(backup)).toEqual(damaged.library);
    expect(backup).toBe(JSON.stringify(damaged.library, null, 2));
    expect(await storedText(page)).toBe(stored);
  });
}

test('a view that fails to draw leaves the error card, backup and import at hand', async ({
  page,
}) => {
  const good = damagedLibraries[0].library;
  await openWithText(page, JSON.stringify(good));
  await expect(page.locator('.item-card')).toHaveCount(2);
  // The card of an item bought in 1999 cannot be drawn while the date format fails.
  await page.evaluate(failDatesOf1999);
  const failing = withItemOf1999(good);
  const restored = nextAlert(page);
  await page.locator('.import-btn input[type=file]').setInputFiles({
    name: 'old.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(failing)),
  });
  expect(await restored).toBe('导入完成\n导入 1 条，失败 0 条。');
  const card = page.locator('.app-main .status-card.status-error');
  await expect(card).toHaveText('错误: Date format failed重试');
  await expect(page.locator('.app-header h1')).toHaveText('Curiotheque 珍藏录');

  const stored = await storedText(page);
  expect(JSON.parse(await backUp(page))).toEqual(JSON.parse(stored ?? 'null'));

  const back = nextAlert(page);
  await page.locator('.import-btn input[type=file]').setInputFiles({
    name: 'good.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(good)),
  });
  expect(await back).toBe('导入完成\n导入 7 条，失败 0 条。');
  await expect(page.locator('.item-card h3')).toHaveText(damagedLibraries[0].cards);
  await expect(page.locator('.status-card')).toHaveCount(0);
});
