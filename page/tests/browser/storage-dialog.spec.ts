import { expect as baseExpect, test, type Page } from '@playwright/test';
import { openSettled } from './seededPage';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { changeCoverElsewhere, storePhotoCovers } from '../../../tests/lib/coverPictures.mjs';

// Re-encoding four large covers takes seconds on a busy machine.
const expect = baseExpect.configure({ timeout: 30_000 });
// Stores a library of four 1920 × 1440 photo covers and one SVG cover, then starts the page over it.
async function openWithPhotoCovers(page: Page, language: 'zh' | 'en') {
  await openSettled(page);
  await page.evaluate(storePhotoCovers, { key: libraryKey, language });
  await page.reload();
  await expect(page.locator('.item-card')).toHaveCount(5);
}

function storedCovers(page: Page): Promise<string[]> {
  return page.evaluate(
    (key) =>
      JSON.parse(localStorage.getItem(key)!).items.map((item: { image: string }) => item.image),
    libraryKey,
  );
}

test('the storage dialog makes every photo cover compact in one save and leaves the SVG', async ({
  page,
}) => {
  await openWithPhotoCovers(page, 'en');
  const before = await storedCovers(page);
  await page.getByRole('button', { name: 'Manage', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Storage' });
  await expect(dialog.locator('.storage-legend-covers')).toHaveText(/^Covers \d+\.\d+ [KM]B$/);
  await expect(dialog.locator('.storage-largest-name')).toHaveCount(5);
  await expect(
    dialog.getByText(/^Covers that can be made compact: 4, freeing about /),
  ).toBeVisible();
  await expect(dialog.getByRole('button', { name: 'Backup Data' })).toBeVisible();

  let writes = 0;
  await page.exposeFunction('countWrite', () => (writes += 1));
  await page.evaluate((counted) => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key: string, value: string) {
      if (key === counted) (window as unknown as { countWrite: () => void }).countWrite();
      return setItem.call(this, key, value);
    };
  }, libraryKey);
  await dialog.getByRole('button', { name: 'Make all covers compact' }).click();
  await expect(dialog.locator('.storage-compact-done')).toHaveText(
    /^Covers made compact: 4, \d+\.\d+ [KM]B freed\.$/,
  );
  expect(writes).toBe(1);
  const after = await storedCovers(page);
  for (let index = 0; index < 4; index += 1) {
    expect(after[index]).toMatch(/^data:image\/jpeg;base64,/);
    expect((after[index].length - 23) * 0.75).toBeLessThanOrEqual(16 * 1024 + 2);
  }
  expect(after[4]).toBe(before[4]);
  const freed = before.slice(0, 4).join('').length - after.slice(0, 4).join('').length;
  expect(freed / before.slice(0, 4).join('').length).toBeGreaterThan(0.9);
});

test('in Chinese the dialog opens from the meter and an item opens in the editor', async ({
  page,
}) => {
  await openWithPhotoCovers(page, 'zh');
  await page.getByRole('meter').click();
  const dialog = page.getByRole('dialog', { name: '存储空间' });
  await expect(dialog.getByText(/^4 个封面可改为小封面，约可释放 /)).toBeVisible();
  await dialog.getByRole('button', { name: '编辑' }).first().click();
  await expect(page.locator('.item-form-panel')).toBeVisible();
  await expect(dialog).toHaveCount(0);
});

test('a cover changed elsewhere after the dialog read it is left as it is', async ({ page }) => {
  await openWithPhotoCovers(page, 'en');
  const before = await storedCovers(page);
  await page.getByRole('button', { name: 'Manage', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Storage' });
  await expect(dialog.getByText(/^Covers that can be made compact: 4, /)).toBeVisible();
  await page.evaluate(changeCoverElsewhere, libraryKey);
  await dialog.getByRole('button', { name: 'Make all covers compact' }).click();
  await expect(dialog.locator('.storage-compact-done')).toHaveText(
    /^Covers made compact: 3, \d+\.\d+ [KM]B freed\. Changed in another window and left as they are: 1\.$/,
  );
  const after = await storedCovers(page);
  expect(after[1]).toBe(before[4]);
  for (const index of [0, 2, 3]) {
    expect(after[index]).toMatch(/^data:image\/jpeg;base64,/);
    expect(after[index].length).toBeLessThan(before[index].length / 10);
  }
});
