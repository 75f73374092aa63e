import { expect, test, type Page } from '@playwright/test';
import { readFile } from 'node:fs/promises';
import { openWithLibrary } from './seededPage';
import {
  bulkActions,
  bulkLibrary,
  bulkProblems,
  selectedNames,
  type BulkAction,
} from '../../../tests/lib/bulkCases.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { fillStorage, removeFillers } from '../../../tests/lib/storageFiller.mjs';

const storedText = (page: Page) =>
  page.evaluate((key) => localStorage.getItem(key), libraryKey) as Promise<string>;
const names = (page: Page) => page.locator('.item-card h3');
const modeButton = (page: Page) => page.locator('.select-mode-btn');
const box = (page: Page, name: string) => page.getByRole('checkbox', { name, exact: true });
const bar = (page: Page) => page.getByRole('toolbar');
const notice = (page: Page) => page.locator('.undo-notice');

async function open(page: Page, language: 'zh' | 'en') {
  await openWithLibrary(page, bulkLibrary, language);
  await expect(names(page)).toHaveText(bulkLibrary.items.map((item) => item.name));
}

// Atlas by a click, then Bolt and Cello as the range up to a Shift-click on Cello.
async function selectRange(page: Page) {
  await modeButton(page).click();
  await box(page, 'Atlas').click();
  await box(page, 'Cello').click({ modifiers: ['Shift'] });
  await expect(page.locator('.item-card.selected h3')).toHaveText(selectedNames);
}

async function runAction(page: Page, { action, value }: BulkAction) {
  if (action === 'type') {
    await bar(page).getByRole('combobox', { name: '设置类型' }).selectOption(value);
  } else if (action === 'status') {
    await bar(page).getByRole('textbox', { name: '状态' }).fill(value);
    await bar(page).getByRole('button', { name: '设置状态' }).click();
  } else if (action === 'add tag') {
    await bar(page).getByRole('button', { name: '添加标签' }).click();
    await page
      .locator('.tag-tree-line', { hasText: value })
      .getByRole('button', { name: '选择' })
      .click();
    await expect(page.getByRole('dialog')).toHaveCount(0);
  } else if (action === 'remove tag') {
    await bar(page).getByRole('combobox', { name: '移除标签' }).selectOption(value);
  } else {
    page.once('dialog', (dialog) => {
      expect(dialog.message()).toBe('确定要删除选中的 3 项吗？');
      void dialog.accept();
    });
    await bar(page).getByRole('button', { name: '删除' }).click();
  }
}

test.describe('bulk actions', () => {
  for (const action of bulkActions) {
    test(`${action.action}: stored once for the selection, and undone byte for byte`, async ({
      page,
    }) => {
      await open(page, 'zh');
      await selectRange(page);
      await expect(page.locator('.bulk-count')).toHaveText('已选 3 项');
      const before = await storedText(page);
      await runAction(page, action);
      await expect
        .poll(async () =>
          bulkProblems(JSON.parse(before), JSON.parse(await storedText(page)), action.changed),
        )
        .toEqual([]);
      const deleted = Object.values(action.changed).includes(null);
      await expect(names(page)).toHaveCount(deleted ? 2 : 5);
      await notice(page).getByRole('button', { name: '撤销' }).click();
      await expect(notice(page)).toHaveCount(0);
      expect(await storedText(page)).toBe(before);
      await expect(names(page)).toHaveText(bulkLibrary.items.map((item) => item.name));
    });
  }

  test('an undo is refused when an item changed since, and nothing is written', async ({
    page,
  }) => {
    await open(page, 'en');
    await selectRange(page);
    await bar(page).getByRole('textbox', { name: 'Status' }).fill('lent');
    await bar(page).getByRole('button', { name: 'Set status' }).click();
    await expect(notice(page)).toContainText('Changed together. Items: 3');
    // Another window edits Bolt meanwhile.
    const changed = await page.evaluate((key) => {
      const library = JSON.parse(localStorage.getItem(key) ?? '');
      library.items[1].notes = 'elsewhere';
      localStorage.setItem(key, JSON.stringify(library));
      return localStorage.getItem(key);
    }, libraryKey);
    await notice(page).getByRole('button', { name: 'Undo' }).click();
    await expect(notice(page).locator('.undo-notice-problem')).toHaveText(
      'Cannot undo: one of the items changed since; nothing was changed',
    );
    expect(await storedText(page)).toBe(changed);
  });

  test('a full storage refuses the change, shows why and keeps the selection', async ({ page }) => {
    await open(page, 'en');
    await selectRange(page);
    const before = await storedText(page);
    await page.evaluate(fillStorage, {});
    await bar(page).getByRole('textbox', { name: 'Status' }).fill('a status too long to fit');
    await bar(page).getByRole('button', { name: 'Set status' }).click();
    await expect(bar(page).getByRole('alert')).toHaveText(/quota/i);
    await page.evaluate(removeFillers);
    expect(await storedText(page)).toBe(before);
    await expect(page.locator('.bulk-count')).toHaveText('3 selected');
    await expect(notice(page)).toHaveCount(0);
  });
});

test.describe('selecting', () => {
  test('Ctrl+A selects every shown card and again none; hidden cards leave; Escape leaves the mode', async ({
    page,
  }) => {
    await open(page, 'en');
    await modeButton(page).click();
    await expect(modeButton(page)).toHaveAttribute('aria-pressed', 'true');
    await page.keyboard.press('Control+A');
    await expect(page.locator('.item-card.selected')).toHaveCount(5);
    await expect(page.locator('.bulk-count')).toHaveText('5 selected');
    await expect(page.locator('.bulk-count')).toHaveAttribute('aria-live', 'polite');
    await page.keyboard.press('Control+A');
    await expect(page.locator('.item-card.selected')).toHaveCount(0);
    await expect(bar(page)).toHaveCount(0);

    await page.keyboard.press('Control+A');
    const search = page.getByPlaceholder('Search name/brand/author/tags');
    await search.fill('atlas');
    await expect(page.locator('.bulk-count')).toHaveText('1 selected');
    await search.fill('');
    await expect(names(page)).toHaveCount(5);
    await expect(page.locator('.item-card.selected h3')).toHaveText(['Atlas']);

    // The boxes are reached with Tab from the last control of the list's bar.
    await page.locator('.filters-panel > :last-child').focus();
    await page.keyboard.press('Tab');
    await expect(box(page, 'Atlas')).toBeFocused();
    await page.keyboard.press('Escape');
    await expect(modeButton(page)).toHaveAttribute('aria-pressed', 'false');
    await expect(page.locator('.card-select')).toHaveCount(0);
    await expect(bar(page)).toHaveCount(0);
  });

  test('with the mode off the cards and their clicks are as before it was ever on', async ({
    page,
  }) => {
    await open(page, 'en');
    const grid = page.locator('.items-grid');
    const untouched = await grid.evaluate((element) => element.outerHTML);
    await modeButton(page).click();
    await box(page, 'Bolt').click();
    await modeButton(page).click();
    expect(await grid.evaluate((element) => element.outerHTML)).toBe(untouched);
    await page.keyboard.press('Control+A');
    await expect(page.locator('.item-card.selected')).toHaveCount(0);
    await page
      .locator('.item-card', { hasText: 'Bolt' })
      .getByRole('button', { name: 'Edit' })
      .click();
    await expect(page.getByRole('dialog')).toBeVisible();
  });

  test('the bar never covers a selected card’s box', async ({ page }) => {
    await page.setViewportSize({ width: 500, height: 700 });
    await open(page, 'zh');
    await modeButton(page).click();
    await page.keyboard.press('Control+A');
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const last = await box(page, 'Easel').boundingBox();
    const top = await bar(page).boundingBox();
    expect(last!.y + last!.height).toBeLessThanOrEqual(top!.y);
  });
});

test.describe('exporting the selection', () => {
  const cases = [
    { language: 'zh', button: '导出表格', failed: '导出失败：no room for the file' },
    { language: 'en', button: 'Export spreadsheet', failed: 'Export failed: no room for the file' },
  ] as const;
  for (const t of cases) {
    test(`saves the chosen items, and a failure is told in the bar (${t.language})`, async ({
      page,
    }) => {
      await open(page, t.language);
      await selectRange(page);
      const exportButton = bar(page).getByRole('button', { name: t.button });

      const [download] = await Promise.all([page.waitForEvent('download'), exportButton.click()]);
      expect(download.suggestedFilename()).toMatch(/^curiotheque-[\dT-]+Z\.csv$/);
      const lines = (await readFile((await download.path())!, 'utf8')).split(/\r?\n/);
      const rows = lines.slice(1).filter((line) => line !== '');
      expect(rows.map((row) => row.split(',')[0])).toEqual(selectedNames);
      await expect(bar(page).getByRole('alert')).toHaveCount(0);

      await page.evaluate(() => {
        URL.createObjectURL = () => {
          throw new Error('no room for the file');
        };
      });
      await exportButton.click();
      await expect(bar(page).getByRole('alert')).toHaveText(t.failed);
      await expect(page.locator('.item-card.selected h3')).toHaveText(selectedNames);
    });
  }
});
