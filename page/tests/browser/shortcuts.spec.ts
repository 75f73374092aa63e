import { expect, test, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { pressComposing } from '../../../tests/lib/composingKey.mjs';
import { libraryDocument, libraryKey } from '../../../tests/lib/library.mjs';

const instant = '2026-01-10T09:00:00.000Z';
const library = libraryDocument({
  items: [
    {
      _id: 1,
      name: 'Dune',
      type: '书籍',
      progress: 10,
      tags: [],
      progressHistory: [{ timestamp: instant, progress: 10, notes: '' }],
      createdAt: instant,
      updatedAt: instant,
    },
  ],
});

const texts = {
  zh: {
    help: '快捷键：/ 或 Ctrl+F 搜索 · Ctrl+N 新增物品 · Esc 关闭对话框 · 进度数值框中按 Enter 记录',
    track: '跟踪进度',
    pickTags: '选择标签',
  },
  en: {
    help: 'Shortcuts: / or Ctrl+F search · Ctrl+N new item · Esc closes a dialog · Enter in the progress number records it',
    track: 'Track Progress',
    pickTags: 'Select Tags',
  },
};

const search = (page: Page) => page.locator('.filters-panel input[type="search"]');
const dialogs = (page: Page) => page.locator('[role="dialog"][aria-modal="true"]');

for (const language of ['zh', 'en'] as const) {
  const t = texts[language];

  test.describe(`keyboard in ${language}`, () => {
    test.beforeEach(async ({ page }) => {
      await openWithLibrary(page, library, language);
      await expect(page.locator('.item-card')).toHaveCount(1);
    });

    test('the shortcuts are listed on the page', async ({ page }) => {
      await expect(page.locator('.app-footer + .shortcut-help')).toHaveText(t.help);
    });

    test('/ and Ctrl+F focus the search field, not while a field has the focus', async ({
      page,
    }) => {
      await page.keyboard.press('/');
      await expect(search(page)).toBeFocused();
      await expect(search(page)).toHaveValue('');
      await page.keyboard.type('a/b');
      await expect(search(page)).toHaveValue('a/b');
      await search(page).fill('');

      await page.locator('.item-card button').first().focus();
      await page.keyboard.press('Control+f');
      await expect(search(page)).toBeFocused();

      await page.locator('.item-card button').first().focus();
      await page.evaluate(pressComposing, '/');
      await expect(search(page)).not.toBeFocused();
    });

    test('Ctrl+N opens a new item, Escape closes the topmost dialog only', async ({ page }) => {
      await page.keyboard.press('Control+n');
      await expect(page.locator('.item-form-panel')).toBeVisible();
      await expect(page.locator('.item-form-panel input[type="text"]').first()).toHaveValue('');
      await page.locator('.item-form-panel').getByRole('button', { name: t.pickTags }).click();
      await expect(dialogs(page)).toHaveCount(2);

      await page.locator('.tag-manager-panel input').first().focus();
      await page.evaluate(pressComposing, 'Escape');
      await expect(dialogs(page)).toHaveCount(2);
      await page.keyboard.press('Escape');
      await expect(page.locator('.tag-manager-overlay')).toHaveCount(0);
      await expect(page.locator('.item-form-overlay')).toBeVisible();
      await page.keyboard.press('Escape');
      await expect(dialogs(page)).toHaveCount(0);

      // Not while another dialog is open.
      await page.getByRole('button', { name: t.track }).click();
      await page.keyboard.press('Control+n');
      await expect(page.locator('.item-form-overlay')).toHaveCount(0);
      await page.keyboard.press('Escape');
      await expect(dialogs(page)).toHaveCount(0);
    });

    test('Enter in the tracker number field records the value', async ({ page }) => {
      await page.getByRole('button', { name: t.track }).click();
      const field = page.locator('.progress-input-row input[type="number"]');
      await field.fill('35');
      await page.evaluate(pressComposing, 'Enter');
      await expect(page.locator('.progress-history-item')).toHaveCount(1);
      await field.press('Enter');
      await expect(page.locator('.progress-history-item')).toHaveCount(2);
      await expect(page.locator('.progress-history-item strong').first()).toHaveText('35%');
      const stored = await page.evaluate(
        (key) => JSON.parse(localStorage.getItem(key)!).items[0].progress,
        libraryKey,
      );
      expect(stored).toBe(35);
    });
  });
}
