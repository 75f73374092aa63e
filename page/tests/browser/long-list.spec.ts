import { expect, test, type Page } from '@playwright/test';
import {
  cardColumns,
  cardNamesOnceComplete,
  longListNames,
  longListSize,
  longListText,
  searchAndLook,
  sortAndLook,
  watchCardsAtKeys,
} from '../../../tests/lib/longList.mjs';
import { openWithLibrary } from './seededPage';

test.describe.configure({ timeout: 300_000 });

// Drawing or removing 5,000 cards takes seconds on a loaded machine.
const waitLong = { timeout: 120_000 };

// The names on the cards once all of them are drawn.
async function completeNames(page: Page) {
  await expect
    .poll(() => page.evaluate(cardNamesOnceComplete, longListSize), waitLong)
    .not.toBeNull();
  return page.evaluate(cardNamesOnceComplete, longListSize);
}

test('with 5,000 items the count is final at once and every card comes, in order', async ({
  page,
}) => {
  await openWithLibrary(page, JSON.parse(longListText()), 'en');
  await expect(page.locator('.items-topbar p')).toHaveText(`${longListSize} total`);
  expect(await completeNames(page)).toEqual(longListNames.createdAt);

  await page.locator('input[type=search]').fill('no such item');
  await expect(page.locator('.empty-box')).toBeVisible(waitLong);
  const emptied = await page.evaluate(searchAndLook, '');
  expect(emptied.countLine).toBe(`${longListSize} total`);
  expect(emptied.columns.length).toBeGreaterThan(0);
  expect(emptied.columns.length).toBeLessThan(longListSize);
  expect(await completeNames(page)).toEqual(longListNames.createdAt);
  // The first cards stay in the column they were first drawn in.
  const columns = await page.evaluate(cardColumns);
  expect(columns.slice(0, emptied.columns.length)).toEqual(emptied.columns);

  // In a new order the first cards come first, then the rest.
  const sorted = await page.evaluate(sortAndLook, 'progress');
  expect(sorted.length).toBeGreaterThan(0);
  expect(sorted.length).toBeLessThan(longListSize);
  expect(sorted).toEqual(longListNames.progress.slice(0, sorted.length));
  await expect(page.locator('.items-topbar p')).toHaveText(`${longListSize} total`);
  expect(await completeNames(page)).toEqual(longListNames.progress);
});

test('a key typed while the cards are still coming lands at once, and the list follows the final text', async ({
  page,
}) => {
  await openWithLibrary(page, JSON.parse(longListText()), 'en');
  await completeNames(page);
  await page.locator('input[type=search]').fill('no such item');
  await expect(page.locator('.empty-box')).toBeVisible(waitLong);
  await page.evaluate(watchCardsAtKeys);
  await page.evaluate(searchAndLook, '');
  const field = page.locator('input[type=search]');
  await field.press('4');
  await expect(field).toHaveValue('4');
  await field.pressSequentially('999');
  await expect(field).toHaveValue('4999');
  const [firstKeyCards] = await page.evaluate(
    () => (window as unknown as { cardsAtKeys: number[] }).cardsAtKeys,
  );
  expect(firstKeyCards).toBeLessThan(longListSize);
  await expect(page.locator('.item-card h3')).toHaveText(['Item 4999'], waitLong);
  await expect(page.locator('.items-topbar p')).toHaveText('1 total');
});
