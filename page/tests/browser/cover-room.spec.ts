import { expect as baseExpect, test, type Page } from '@playwright/test';
import { openSettled } from './seededPage';
import { chooseDrawnCover, photo } from '../../../tests/lib/coverPictures.mjs';

const limit = 5 * 1024 * 1024;
// Compressing a large photo takes seconds on a busy machine.
const expect = baseExpect.configure({ timeout: 30_000 });

// Leaves about `free` units of the origin's storage free.
function leaveFree(page: Page, free: number) {
  return page.evaluate(
    ([units, total]) => {
      const used = Object.keys(localStorage).reduce(
        (sum, key) => sum + key.length + (localStorage.getItem(key) ?? '').length,
        0,
      );
      localStorage.setItem('filler', 'x'.repeat(total - used - units - 6));
    },
    [free, limit],
  );
}

function previewSource(page: Page) {
  return page.locator('.image-upload-preview-img').getAttribute('src');
}

function jpegBytes(dataUrl: string): number {
  const payload = dataUrl.slice(dataUrl.indexOf(',') + 1);
  return (payload.length * 3) / 4 - (payload.endsWith('==') ? 2 : payload.endsWith('=') ? 1 : 0);
}

test('with room to spare the picker tells what a photo cover leaves', async ({ page }) => {
  await openSettled(page);
  await page.getByRole('button', { name: '新增物品' }).click();
  await page.evaluate(chooseDrawnCover, photo);
  await expect(page.locator('.image-upload-info')).toHaveText(/^压缩后大小：\d+\.\d KB$/);
  await expect(page.locator('.image-upload-room')).toHaveText(
    /^保存后剩余 \d\.\d\d MB（共 5\.00 MB）$/,
  );
  await expect(page.locator('.image-upload-compact-offer')).toHaveCount(0);
});

test('a photo cover that does not fit offers the compact one, which saves', async ({ page }) => {
  await openSettled(page);
  await page.getByRole('button', { name: '中文' }).click();
  await leaveFree(page, 60_000);
  await page.reload();
  await page.getByRole('button', { name: 'Add Item' }).click();
  await page.locator('.item-form-panel input[type=text][required]').fill('Camera');
  await page.evaluate(chooseDrawnCover, photo);
  await expect(page.locator('.image-upload-room-short p')).toHaveText(
    /^Not enough storage: this cover is \d+\.\d KB too large to save\. Use a compact cover, or keep this one\.$/,
  );
  const full = (await previewSource(page))!;
  expect(jpegBytes(full)).toBeGreaterThan(16 * 1024);

  await page.getByRole('button', { name: 'Use compact cover' }).click();
  await expect(page.locator('.image-upload-room')).toHaveText(
    /^Only \d+\.\d KB would be left after saving, under 5 %\.$/,
  );
  await expect(page.locator('.image-upload-compact-offer')).toHaveCount(0);
  const compact = (await previewSource(page))!;
  expect(compact).toMatch(/^data:image\/jpeg;base64,/);
  expect(jpegBytes(compact)).toBeLessThanOrEqual(16 * 1024);
  await expect(page.locator('.image-upload-info')).toHaveText(
    `Compressed size: ${(jpegBytes(compact) / 1024).toFixed(1)} KB`,
  );
  const side = await page.evaluate(async (source) => {
    const picture = new Image();
    picture.src = source;
    await picture.decode();
    return [picture.naturalWidth, picture.naturalHeight];
  }, compact);
  // One of the compact series' sizes, at the picture's aspect ratio.
  expect([400, 340, 280, 220]).toContain(side[0]);
  expect(side[1]).toBe((side[0] * 3) / 4);

  await page.locator('.item-form-btn-primary').click();
  await expect(page.locator('.item-card')).toHaveCount(1);
  await expect(page.locator('.item-card img')).toHaveAttribute('src', compact);
});

test('the remembered preference makes the next picture compact at once', async ({ page }) => {
  await openSettled(page);
  await page.getByRole('button', { name: '新增物品' }).click();
  await page.getByLabel('新选的图片存为小封面').check();
  await page.reload();
  await page.getByRole('button', { name: '新增物品' }).click();
  await expect(page.getByLabel('新选的图片存为小封面')).toBeChecked();
  await page.evaluate(chooseDrawnCover, photo);
  await expect(page.locator('.image-upload-room')).toBeVisible();
  expect(jpegBytes((await previewSource(page))!)).toBeLessThanOrEqual(16 * 1024);
});
