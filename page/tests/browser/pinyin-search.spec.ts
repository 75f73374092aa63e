import { expect, test, type Page } from '@playwright/test';
import { libraryKey } from '../../../tests/lib/library.mjs';
import {
  pinyinLibrary,
  pinyinQueries,
  searchFor,
  shownNames,
} from '../../../tests/lib/pinyinSearch.mjs';
import { openWithLibrary } from './seededPage';

const toggle = (page: Page) => page.locator('input[type="checkbox"].search-pinyin-toggle');
const storedLibrary = (page: Page) => page.evaluate((key) => localStorage.getItem(key), libraryKey);

async function showsForEachQuery(page: Page, column: 1 | 2) {
  for (const row of pinyinQueries) {
    await page.evaluate(searchFor, row[0]);
    await expect.poll(() => page.evaluate(shownNames), { message: row[0] }).toEqual(row[column]);
  }
}

// The dictionaries are requested only once the option is turned on.
function dictionaryRequests(page: Page): string[] {
  const seen: string[] = [];
  page.on('request', (request) => {
    if (/looseMatch/.test(request.url())) seen.push(request.url());
  });
  return seen;
}

test('the pinyin option finds items by pinyin, initials and folded forms, and only then', async ({
  page,
}) => {
  const requested = dictionaryRequests(page);
  await openWithLibrary(page, pinyinLibrary, 'zh');
  await expect(page.locator('.item-card')).toHaveCount(pinyinLibrary.items.length);
  await expect(toggle(page)).not.toBeChecked();
  await expect(page.locator('label.search-pinyin')).toHaveText('拼音');
  await showsForEachQuery(page, 2);
  expect(requested).toEqual([]);

  const before = await storedLibrary(page);
  await toggle(page).check();
  await showsForEachQuery(page, 1);
  expect(requested).toHaveLength(1);

  await page.reload();
  await expect(toggle(page)).toBeChecked();
  await showsForEachQuery(page, 1);
  await toggle(page).uncheck();
  await showsForEachQuery(page, 2);
  expect(await storedLibrary(page)).toBe(before);
});

test('the option says in English what it adds', async ({ page }) => {
  await openWithLibrary(page, pinyinLibrary, 'en');
  const label = page.locator('label.search-pinyin');
  await expect(label).toHaveText('Pinyin');
  await expect(label).toHaveAttribute('title', /pinyin initials/);
});
