import { expect, test, type Page } from '@playwright/test';
import { openSeeded } from './seededPage';
import { libraryKey } from '../../../tests/lib/library.mjs';

// Counts the frames in which the loading card is on screen: an animation callback runs just
// before its frame is drawn.
function countLoadingFrames(page: Page) {
  return page.evaluate(() => {
    const counter = window as unknown as { loadingFrames: number };
    counter.loadingFrames = 0;
    const watch = () => {
      if (document.querySelector('.app-main > .status-card:not(.status-error)')) {
        counter.loadingFrames += 1;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
}

const loadingFrames = (page: Page) =>
  page.evaluate(() => (window as unknown as { loadingFrames: number }).loadingFrames);

const backup = {
  counters: { item: 1, tag: 0 },
  items: [{ _id: 1, name: 'Dune', createdAt: '2024-05-01T00:00:00.000Z' }],
  tags: [],
  types: ['书籍'],
  meta: { defaultsSeeded: true },
};

function chooseFile(page: Page, name: string, text: string) {
  return page.locator('.import-btn input[type=file]').setInputFiles({
    name,
    mimeType: 'application/octet-stream',
    buffer: Buffer.from(text),
  });
}

test('a reload after a restore and each retry draw the loading card first', async ({ page }) => {
  await openSeeded(page);
  await countLoadingFrames(page);
  const alert = new Promise<string>((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
  await chooseFile(page, 'backup.json', JSON.stringify(backup));
  expect(await alert).toBe('导入完成\n导入 1 条，失败 0 条。');
  await expect(page.locator('.item-card h3')).toHaveText(['Dune']);
  expect(await loadingFrames(page)).toBeGreaterThan(0);

  // A refused file brings the error card; then the storage refuses every read for a while.
  await chooseFile(page, 'items.txt', 'name\nA');
  await expect(page.locator('.status-card.status-error')).toBeVisible();
  await page.evaluate((refused) => {
    const read = Storage.prototype.getItem;
    const flag = window as unknown as { unreadable: boolean };
    flag.unreadable = true;
    Storage.prototype.getItem = function (this: Storage, key: string) {
      if (flag.unreadable && key === refused) throw new Error('Storage unreadable');
      return read.call(this, key);
    };
  }, libraryKey);
  await countLoadingFrames(page);
  await page.getByRole('button', { name: '重试' }).click();
  await expect(page.locator('.status-card.status-error')).toHaveText(
    '错误: Storage unreadable重试',
  );
  expect(await loadingFrames(page)).toBeGreaterThan(0);

  await page.evaluate(() => {
    (window as unknown as { unreadable: boolean }).unreadable = false;
  });
  await countLoadingFrames(page);
  await page.getByRole('button', { name: '重试' }).click();
  await expect(page.locator('.item-card h3')).toHaveText(['Dune']);
  expect(await loadingFrames(page)).toBeGreaterThan(0);
});
