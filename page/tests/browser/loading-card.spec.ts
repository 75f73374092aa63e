import { expect, test, type Page } from '@playwright/test';
import { openSeeded } from './seededPage';
import { libraryKey } from '../../../tests/lib/library.mjs';
import {
  allowReads,
  countLoadingFrames,
  duneBackup,
  loadingFrames,
  refuseReads,
} from '../../../tests/lib/loadingCard.mjs';

function chooseFile(page: Page, name: string, text: string) {
  return page.locator('.import-btn input[type=file]').setInputFiles({
    name,
    mimeType: 'application/octet-stream',
    buffer: Buffer.from(text),
  });
}

test('a reload after a restore and each retry draw the loading card first', async ({ page }) => {
  await openSeeded(page);
  await page.evaluate(countLoadingFrames);
  const alert = new Promise<string>((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
  await chooseFile(page, 'backup.json', JSON.stringify(duneBackup));
  expect(await alert).toBe('导入完成\n导入 1 条，失败 0 条。');
  await expect(page.locator('.item-card h3')).toHaveText(['Dune']);
  expect(await page.evaluate(loadingFrames)).toBeGreaterThan(0);

  // A refused file brings the error card; then the storage refuses every read for a while.
  await chooseFile(page, 'items.txt', 'name\nA');
  await expect(page.locator('.status-card.status-error')).toBeVisible();
  await page.evaluate(refuseReads, libraryKey);
  await page.evaluate(countLoadingFrames);
  await page.getByRole('button', { name: '重试' }).click();
  await expect(page.locator('.status-card.status-error')).toHaveText(
    '错误: Storage unreadable重试',
  );
  expect(await page.evaluate(loadingFrames)).toBeGreaterThan(0);

  await page.evaluate(allowReads);
  await page.evaluate(countLoadingFrames);
  await page.getByRole('button', { name: '重试' }).click();
  await expect(page.locator('.item-card h3')).toHaveText(['Dune']);
  expect(await page.evaluate(loadingFrames)).toBeGreaterThan(0);
});
