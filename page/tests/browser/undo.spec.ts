import { expect, test, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { fillStorage, removeFillers } from '../../../tests/lib/storageFiller.mjs';
import { undoLibrary } from '../../../tests/lib/undoLibrary.mjs';

const texts = {
  zh: {
    delete: '删除',
    undo: '撤销',
    add: '新增物品',
    deleted: '已删除“沙丘”',
    restored: '资料库已替换为备份中的内容，共 1 件物品',
    full: /^撤销失败，未丢失任何数据：.*quota/i,
    restoreRefused: '无法撤销：恢复之后资料库又有改动，未做任何覆盖',
  },
  en: {
    delete: 'Delete',
    undo: 'Undo',
    add: 'Add Item',
    deleted: 'Deleted “沙丘”',
    restored: 'The library was replaced by the backup. Items now: 1',
    full: /^Undo failed, nothing was lost: .*quota/i,
    restoreRefused: 'Cannot undo: the library changed after the restore; nothing was overwritten',
  },
};

const storedText = (page: Page) =>
  page.evaluate((key) => localStorage.getItem(key), libraryKey) as Promise<string>;
const names = (page: Page) => page.locator('.item-card h3');
const notice = (page: Page) => page.locator('.undo-notice[role="status"]');

async function deleteCard(page: Page, name: string, label: string) {
  page.once('dialog', (dialog) => void dialog.accept());
  await page
    .locator('.item-card', { has: page.getByRole('heading', { name, exact: true }) })
    .getByRole('button', { name: label })
    .click();
  await expect(page.getByRole('heading', { name, exact: true })).toHaveCount(0);
}

async function restore(page: Page, backup: unknown) {
  page.once('dialog', (dialog) => void dialog.accept());
  await page.locator('.import-btn input[type=file]').setInputFiles({
    name: 'backup.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify(backup)),
  });
}

for (const language of ['zh', 'en'] as const) {
  const t = texts[language];

  test.describe(`undo in ${language}`, () => {
    test.beforeEach(async ({ page }) => {
      await openWithLibrary(page, undoLibrary, language);
      await expect(names(page)).toHaveText(['Walkman', '沙丘', 'Kindle']);
    });

    test('a delete is taken back by keyboard: the same record at the same place', async ({
      page,
    }) => {
      const before = await storedText(page);
      await deleteCard(page, '沙丘', t.delete);
      await expect(notice(page).locator('.undo-notice-text')).toHaveText(t.deleted);
      // The notice's buttons come right after the list in the tab order.
      await page.locator('.item-card').last().getByRole('button').last().focus();
      await page.keyboard.press('Tab');
      await expect(notice(page).getByRole('button', { name: t.undo })).toBeFocused();
      await page.keyboard.press('Enter');
      await expect(notice(page)).toHaveCount(0);
      await expect(names(page)).toHaveText(['Walkman', '沙丘', 'Kindle']);
      expect(await storedText(page)).toBe(before);
    });

    test('the notice lies under a dialog and is gone after a reload', async ({ page }) => {
      await deleteCard(page, 'Kindle', t.delete);
      await expect(notice(page)).toBeVisible();
      await page.getByRole('button', { name: t.add }).click();
      await expect(page.locator('.item-form-overlay')).toBeVisible();
      const box = (await notice(page).boundingBox())!;
      const underDialog = await page.evaluate(
        ([x, y]) => document.elementFromPoint(x, y)?.closest('.item-form-overlay') !== null,
        [box.x + box.width / 2, box.y + box.height / 2] as const,
      );
      expect(underDialog).toBe(true);
      await page.reload();
      await expect(names(page)).toHaveText(['Walkman', '沙丘']);
      await expect(notice(page)).toHaveCount(0);
    });

    test('with storage full the undo says so, loses nothing and works once there is room', async ({
      page,
    }) => {
      const before = await storedText(page);
      await deleteCard(page, '沙丘', t.delete);
      const afterDelete = await storedText(page);
      await page.evaluate(fillStorage, {});
      await notice(page).getByRole('button', { name: t.undo }).click();
      await expect(notice(page).locator('.undo-notice-problem')).toHaveText(t.full);
      expect(await storedText(page)).toBe(afterDelete);
      await expect(names(page)).toHaveText(['Walkman', 'Kindle']);
      await page.evaluate(removeFillers);
      await notice(page).getByRole('button', { name: t.undo }).click();
      await expect(names(page)).toHaveText(['Walkman', '沙丘', 'Kindle']);
      expect(await storedText(page)).toBe(before);
    });

    test('a restore is taken back to the very same stored text', async ({ page }) => {
      // Text no save of the page writes: indented, with an escape.
      const earlier = JSON.stringify(undoLibrary, null, 2).replace('Walkman', 'Walk\\u006dan');
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [libraryKey, earlier]);
      await restore(page, { items: [{ _id: 9, name: 'Lamp', type: '其他' }], tags: [] });
      await expect(names(page)).toHaveText(['Lamp']);
      await expect(notice(page).locator('.undo-notice-text')).toHaveText(t.restored);
      await notice(page).getByRole('button', { name: t.undo }).click();
      await expect(names(page)).toHaveText(['Walkman', '沙丘', 'Kindle']);
      expect(await storedText(page)).toBe(earlier);
      await expect(notice(page)).toHaveCount(0);
    });

    test('a restore is not taken back over a later change', async ({ page }) => {
      await restore(page, { items: [], tags: [] });
      await expect(notice(page).locator('.undo-notice-text')).toHaveText(
        t.restored.replace('1', '0'),
      );
      // Another window's change.
      await page.evaluate(
        ([key]) => {
          const stored = JSON.parse(localStorage.getItem(key)!);
          localStorage.setItem(key, JSON.stringify({ ...stored, types: ['Changed'] }));
        },
        [libraryKey],
      );
      const changed = await storedText(page);
      await notice(page).getByRole('button', { name: t.undo }).click();
      await expect(notice(page).locator('.undo-notice-problem')).toHaveText(t.restoreRefused);
      await expect(notice(page).getByRole('button', { name: t.undo })).toHaveCount(0);
      expect(await storedText(page)).toBe(changed);
    });
  });
}
