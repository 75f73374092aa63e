import { expect, type Page } from '@playwright/test';
import { browsingLibrary } from '../../../tests/lib/browsingLibrary.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';

// Opens the page and waits until its start-up has written the language and the first library, so
// that what a test stores next is not overwritten by a start-up still under way.
export async function openSettled(page: Page) {
  await page.goto('/');
  await expect(page.locator('.items-section')).toBeVisible();
}

// Stores a library and a language on the page's origin, then starts the page over them.
export async function openWithLibrary(page: Page, stored: unknown, language: 'zh' | 'en') {
  await openSettled(page);
  await page.evaluate(
    ([key, text, chosen]) => {
      localStorage.setItem(key, text);
      localStorage.setItem('language', chosen);
    },
    [libraryKey, JSON.stringify(stored), language],
  );
  await page.reload();
}

export async function openSeeded(page: Page, language: 'zh' | 'en' = 'zh') {
  await openWithLibrary(page, browsingLibrary, language);
  await expect(page.locator('.item-card')).toHaveCount(browsingLibrary.items.length);
  // The cover loads lazily and its card grows when it arrives, moving the cards after it between
  // columns: load it now, so that nothing moves under a later click.
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await expect
    .poll(() => page.evaluate(() => [...document.images].every((image) => image.complete)))
    .toBe(true);
  await page.evaluate(() => window.scrollTo(0, 0));
  await expect(page.locator('.app-header')).not.toHaveClass(/\bhidden\b/);
}
