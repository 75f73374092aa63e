import { expect, test, type Locator, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { insightsExpected, insightsLibrary } from '../../../tests/lib/insightsLibrary.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { manyItemsLibraryText } from '../../../tests/lib/manyItemsLibrary.mjs';

const texts = {
  zh: {
    button: '统计',
    scope: (count: number) => `当前列表 ${count} 项`,
    spend: '¥6,209.24',
    typeOption: '书籍',
    track: '更新进度',
    editor: '编辑物品',
  },
  en: {
    button: 'Insights',
    scope: (count: number) => `${count} items in the current list`,
    spend: '$6,209.24',
    typeOption: '书籍',
    track: 'Update Progress',
    editor: 'Edit Item',
  },
};

// The dialog's code loads when it first opens, after whatever the page is drawing then.
async function openInsights(page: Page, language: 'zh' | 'en', timeout?: number) {
  await page.locator('.insights-btn').click();
  const dialog = page.getByRole('dialog', { name: texts[language].button });
  await expect(dialog.locator('.insights-dialog')).toBeVisible({ timeout });
  return dialog;
}

async function stat(dialog: Locator, name: string) {
  return dialog.locator(`[data-stat="${name}"]`).getAttribute('data-value');
}

async function rows(table: Locator, key: string, members: string[]) {
  return table
    .locator(`tr[${key}]`)
    .evaluateAll(
      (found, [keyName, names]) =>
        found.map((row) => [
          row.getAttribute(keyName as string),
          ...(names as string[]).map((name) => row.getAttribute(name)),
        ]),
      [key, members] as const,
    );
}

for (const language of ['zh', 'en'] as const) {
  const t = texts[language];

  test.describe(`insights in ${language}`, () => {
    test.beforeEach(async ({ page }) => {
      await openWithLibrary(page, insightsLibrary(Date.now()), language);
      await expect(page.locator('.item-card')).toHaveCount(insightsExpected.count);
    });

    test('shows every figure of the seeded library', async ({ page }) => {
      const dialog = await openInsights(page, language);
      const e = insightsExpected;
      await expect(dialog.locator('.insights-scope')).toHaveText(t.scope(e.count));
      expect(await stat(dialog, 'count')).toBe(String(e.count));
      expect(await stat(dialog, 'spend')).toBe(String(e.spendCents / 100));
      await expect(dialog.locator('[data-stat="spend"] dd')).toHaveText(t.spend);
      expect(await stat(dialog, 'priced')).toBe(String(e.priced));
      expect(await stat(dialog, 'done')).toBe(String(e.done));
      expect(await stat(dialog, 'in-progress')).toBe(String(e.inProgress));
      expect(await stat(dialog, 'stalled')).toBe(String(e.stalled.length));
      const tally = (list: [unknown, number, number][]) =>
        list.map(([key, count, cents]) => [String(key ?? ''), String(count), String(cents / 100)]);
      expect(
        await rows(dialog.locator('.insights-by-type'), 'data-type', ['data-count', 'data-spend']),
      ).toEqual(tally(e.byType));
      expect(
        await rows(dialog.locator('.insights-by-year'), 'data-year', ['data-count', 'data-spend']),
      ).toEqual(tally(e.byYear));
      expect(
        await rows(dialog.locator('.insights-by-status'), 'data-status', ['data-count']),
      ).toEqual(e.byStatus.map(([key, count]) => [key, String(count)]));
      expect(await rows(dialog.locator('.insights-top-tags'), 'data-tag', ['data-count'])).toEqual(
        e.topTags.map(([key, count]) => [key, String(count)]),
      );
      await expect(dialog.locator('.insights-stalled li .insights-item-name')).toHaveText(
        e.stalled,
      );
      await expect(dialog.locator('.insights-priciest li .insights-item-name')).toHaveText(
        e.priciest,
      );
      await expect(dialog.locator('.insights-footnote')).toHaveAttribute('data-dates', '2');
      // Each chart states its numbers.
      await expect(dialog.locator('.insights-by-year svg[role="img"]')).toHaveAttribute(
        'aria-label',
        /2023.*2.*1,028\.99/,
      );
    });

    test('follows the type filter and the search, and leads to the tracker and the editor', async ({
      page,
    }) => {
      await page.locator('.filters-panel select').first().selectOption(t.typeOption);
      let dialog = await openInsights(page, language);
      await expect(dialog.locator('.insights-scope')).toHaveText(t.scope(2));
      expect(await stat(dialog, 'spend')).toBe('75.5');
      await dialog.locator('.insights-stalled li button').first().click();
      await expect(page.locator('.progress-panel')).toBeVisible();
      await expect(page.locator('.insights-dialog')).toHaveCount(0);
      await page.keyboard.press('Escape');

      await page.locator('.filters-panel select').first().selectOption('');
      await page.locator('.filters-panel input[type="search"]').fill('Camera');
      await expect(page.locator('.item-card')).toHaveCount(1);
      dialog = await openInsights(page, language);
      expect(await stat(dialog, 'count')).toBe('1');
      expect(await stat(dialog, 'spend')).toBe('4999');
      await dialog.locator('.insights-priciest li button').click();
      await expect(page.locator('.item-form-panel')).toBeVisible();
    });
  });
}

test('counts a library of 5,000 items', async ({ page }) => {
  // Drawing 5,000 cards takes seconds on a loaded machine; how fast the dialog opens is measured
  // by the benchmarks.
  test.setTimeout(120_000);
  await openWithLibrary(page, {}, 'en');
  await page.evaluate(
    ([key, text]) => localStorage.setItem(key, text),
    [libraryKey, manyItemsLibraryText(5000)],
  );
  await page.reload();
  await expect(page.locator('.items-section p').first()).toContainText('5000', {
    timeout: 60_000,
  });
  const dialog = await openInsights(page, 'en', 60_000);
  expect(await stat(dialog, 'count')).toBe('5000');
});
