import { expect, test, type Page } from '@playwright/test';
import { builtInTypes } from '../../../tests/lib/library.mjs';
import { manyItemsLibraryText } from '../../../tests/lib/manyItemsLibrary.mjs';
import {
  cardColumns,
  cardNamesOnceComplete,
  chooseAndLook,
  footerGap,
  longListNames,
  longListNamesOfType,
  longListSize,
  longListText,
  longListTypeSize,
  searchAndLook,
  watchCardsAtKeys,
} from '../../../tests/lib/longList.mjs';
import { openWithLibrary } from './seededPage';

test.describe.configure({ timeout: 300_000 });

// Drawing or removing 5,000 cards takes seconds on a loaded machine.
const waitLong = { timeout: 120_000 };

// The names on the cards once all of them are drawn.
async function completeNames(page: Page, count = longListSize) {
  await expect.poll(() => page.evaluate(cardNamesOnceComplete, count), waitLong).not.toBeNull();
  return page.evaluate(cardNamesOnceComplete, count);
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
  // The first cards stay in the column they were first drawn in, and the footer follows the cards
  // drawn as closely while only the first are there as once all are.
  const columns = await page.evaluate(cardColumns);
  expect(columns.slice(0, emptied.columns.length)).toEqual(emptied.columns);
  expect(Math.abs(emptied.footerGap - (await page.evaluate(footerGap)))).toBeLessThanOrEqual(2);

  // In a new order the first cards come first, then the rest.
  const sorted = await page.evaluate(chooseAndLook, ['Sort by', 'progress']);
  expect(sorted.length).toBeGreaterThan(0);
  expect(sorted.length).toBeLessThan(longListSize);
  expect(sorted).toEqual(longListNames.progress.slice(0, sorted.length));
  await expect(page.locator('.items-topbar p')).toHaveText(`${longListSize} total`);
  expect(await completeNames(page)).toEqual(longListNames.progress);

  // So too when the type filter moves between two large types that share no item.
  await page.evaluate(chooseAndLook, ['Type', builtInTypes[0]]);
  expect(await completeNames(page, longListTypeSize)).toEqual(longListNamesOfType('progress', 0));
  const switched = await page.evaluate(chooseAndLook, ['Type', builtInTypes[1]]);
  expect(switched.length).toBeGreaterThan(0);
  expect(switched.length).toBeLessThan(longListTypeSize);
  expect(switched).toEqual(longListNamesOfType('progress', 1).slice(0, switched.length));
  expect(await completeNames(page, longListTypeSize)).toEqual(longListNamesOfType('progress', 1));
});

// At 800 × 600 up to 60 cards come in the first frame; more come in two steps, the first cards in
// a box no taller than they are, so the footer moves no further than the cards' own growth.
for (const [count, firstFrame] of [
  [60, 'every card'],
  [200, 'the first cards'],
] as const) {
  test(`${count} items brought back from an empty search show ${firstFrame} at first, the footer right after them`, async ({
    page,
  }) => {
    await openWithLibrary(page, JSON.parse(manyItemsLibraryText(count)), 'en');
    await completeNames(page, count);
    const wholeGap = await page.evaluate(footerGap);
    expect(wholeGap).toBeGreaterThan(0);
    await page.locator('input[type=search]').fill('no such item');
    await expect(page.locator('.empty-box')).toBeVisible();
    const emptied = await page.evaluate(searchAndLook, '');
    if (firstFrame === 'every card') expect(emptied.columns).toHaveLength(count);
    else expect(emptied.columns.length).toBeLessThan(count);
    expect(Math.abs(emptied.footerGap - wholeGap)).toBeLessThanOrEqual(2);
    await completeNames(page, count);
    expect(await page.evaluate(footerGap)).toBe(wholeGap);
  });
}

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
