import { expect, test, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { pressComposing } from '../../../tests/lib/composingKey.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { shortcutList } from '../../../tests/lib/shortcutList.mjs';
import { trackedBookLibrary } from '../../../tests/lib/trackedBook.mjs';

const texts = {
  zh: {
    help: '键盘快捷键',
    openHint: '键盘快捷键（?）',
    newItemHint: '快捷键：Ctrl+N',
    track: '跟踪进度',
    pickTags: '选择标签',
  },
  en: {
    help: 'Keyboard shortcuts',
    openHint: 'Keyboard shortcuts (?)',
    newItemHint: 'Shortcut: Ctrl+N',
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
      await openWithLibrary(page, trackedBookLibrary, language);
      await expect(page.locator('.item-card')).toHaveCount(1);
    });

    test('the shortcuts are listed on demand, by ? and by the button in the corner', async ({
      page,
    }) => {
      // The footer stays the last thing on the page; the button floats over it.
      await expect(page.locator('p.shortcut-help')).toHaveCount(0);
      expect(
        await page.evaluate(() => {
          const footer = document.querySelector('.app-footer')!.getBoundingClientRect();
          return Math.round(footer.bottom + window.scrollY) - document.documentElement.scrollHeight;
        }),
      ).toBe(0);
      await expect(search(page)).toHaveAttribute('aria-keyshortcuts', '/ Control+F');
      const add = page.locator('.header-controls .btn-primary');
      await expect(add).toHaveAttribute('aria-keyshortcuts', 'Control+N');
      await expect(add).toHaveAttribute('title', t.newItemHint);
      const button = page.getByRole('button', { name: t.help });
      await expect(button).toHaveAttribute('title', t.openHint);
      await expect(button).toHaveCSS('position', 'fixed');

      const list = page.getByRole('dialog', { name: t.help });
      await page.keyboard.press('?');
      await expect(list.locator('dt')).toHaveText(shortcutList[language].map(([keys]) => keys));
      await expect(list.locator('dd')).toHaveText(shortcutList[language].map(([, does]) => does));
      await page.keyboard.press('Escape');
      await expect(dialogs(page)).toHaveCount(0);
      await expect(button).not.toBeFocused();

      // Typed into a field, "?" is text.
      await search(page).focus();
      await page.keyboard.press('?');
      await expect(search(page)).toHaveValue('?');
      await expect(dialogs(page)).toHaveCount(0);

      await button.click();
      await expect(list).toBeVisible();
      await list.getByRole('button', { name: 'Close' }).click();
      await expect(dialogs(page)).toHaveCount(0);
      await expect(button).toBeFocused();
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
