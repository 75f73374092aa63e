import { expect, test } from '@playwright/test';
import { openSettled } from './seededPage';
import { freshDocumentText, libraryKey } from '../../../tests/lib/library.mjs';

test('the first start stores exactly the fresh library and Chinese', async ({ page }) => {
  const requested: string[] = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  await page.goto('/');

  await expect(page.locator('.empty-box')).toHaveText('暂无符合条件的物品');
  await expect(page.locator('.items-topbar p')).toHaveText('共 0 条');
  await expect(page.locator('h1')).toHaveText('Curiotheque 珍藏录');
  await expect(page.locator('.lang-toggle')).toHaveText('中文');
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');

  const stored = await page.evaluate(
    (key) => ({
      keys: Object.keys(localStorage).sort(),
      library: localStorage.getItem(key),
      language: localStorage.getItem('language'),
    }),
    libraryKey,
  );
  expect(stored).toEqual({
    keys: [libraryKey, 'language'],
    library: freshDocumentText,
    language: 'zh',
  });
  // The native file module stays an unloaded chunk on the desktop.
  expect(requested.filter((path) => /\/assets\/web-/.test(path))).toEqual([]);
});

test('an English start shows English and the toggle switches back for good', async ({ page }) => {
  await openSettled(page);
  await page.evaluate(() => localStorage.setItem('language', 'en'));
  await page.reload();

  await expect(page.locator('.lang-toggle')).toHaveText('EN');
  await expect(page.locator('h1')).toHaveText('Curiotheque Personal Item Manager');
  await expect(page.locator('.items-topbar p')).toHaveText('0 total');
  await expect(page.getByRole('button', { name: 'Add Item' })).toBeVisible();

  await page.locator('.lang-toggle').click();
  await expect(page.locator('.lang-toggle')).toHaveText('中文');
  await expect(page.locator('.items-topbar p')).toHaveText('共 0 条');
  expect(await page.evaluate(() => localStorage.getItem('language'))).toBe('zh');

  await page.reload();
  await expect(page.locator('.lang-toggle')).toHaveText('中文');
  await expect(page.locator('h1')).toHaveText('Curiotheque 珍藏录');
});

test('an unrecognised stored language is replaced by Chinese', async ({ page }) => {
  await openSettled(page);
  await page.evaluate(() => localStorage.setItem('language', 'EN'));
  await page.reload();
  await expect(page.locator('.lang-toggle')).toHaveText('中文');
  expect(await page.evaluate(() => localStorage.getItem('language'))).toBe('zh');
});
