import { expect, test, type Locator, type Page } from '@playwright/test';
import { libraryKey } from '../../../tests/lib/library.mjs';

// West of UTC, where midnight UTC of a day falls on the local day before.
test.use({ timezoneId: 'America/Los_Angeles' });

interface StoredLibrary {
  items: Record<string, unknown>[];
  tags: Record<string, unknown>[];
}

async function stored(page: Page): Promise<StoredLibrary> {
  const text = await page.evaluate((key) => localStorage.getItem(key), libraryKey);
  return JSON.parse(text ?? 'null') as StoredLibrary;
}

function editor(page: Page): Locator {
  return page.locator('.item-form-panel');
}

function tagManager(page: Page): Locator {
  return page.locator('.tag-manager-panel');
}

function field(page: Page, caption: string): Locator {
  return editor(page).getByLabel(caption);
}

async function addTag(page: Page, name: string, parent = '无（顶级）') {
  await tagManager(page).getByLabel('标签名称').fill(name);
  await tagManager(page).getByLabel('父标签').selectOption({ label: parent });
  await tagManager(page).getByRole('button', { name: '添加' }).click();
  await expect(treeLine(page, name)).toBeVisible();
}

function treeLine(page: Page, name: string): Locator {
  return tagManager(page).locator('.tag-tree-line', { has: page.getByText(name, { exact: true }) });
}

test.beforeEach(async ({ page }) => {
  await page.goto('/');
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.getByRole('button', { name: '新增物品' }).click();
});

test('creates and then edits an item with a chosen tag and a generated cover', async ({ page }) => {
  await field(page, '名称').fill('沙丘');
  await field(page, '类型').selectOption('书籍');
  await field(page, '作者').fill('  Herbert ');
  await field(page, '购买日期').fill('2024-05-01');
  await field(page, '价格').fill('12.5');
  await field(page, '进度').fill('45');

  await editor(page).getByRole('button', { name: '选择标签' }).click();
  await expect(tagManager(page).getByText('暂无标签')).toBeVisible();
  await addTag(page, '科幻');
  await addTag(page, '经典', '科幻');
  const nested = tagManager(page).locator('.tag-tree-item', { hasText: '经典' }).last();
  const top = tagManager(page).locator('.tag-tree-item', { hasText: '科幻' }).first();
  const indent = ((await nested.boundingBox())?.x ?? 0) - ((await top.boundingBox())?.x ?? 0);
  expect(indent).toBe(12);
  await treeLine(page, '经典').getByRole('button', { name: '选择' }).click();
  await expect(tagManager(page)).toHaveCount(0);
  await expect(editor(page).locator('.item-tag-chip')).toHaveText(['经典×']);

  await editor(page).getByRole('button', { name: '生成默认封面' }).click();
  await expect(editor(page).locator('.image-upload-preview-img')).toHaveAttribute(
    'src',
    /^data:image\/svg\+xml;charset=utf-8,/,
  );
  await editor(page).getByRole('button', { name: '创建' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);

  const created = await stored(page);
  expect(created.tags).toMatchObject([
    { _id: 1, name: '科幻', parent: null },
    { _id: 2, name: '经典', parent: 1 },
  ]);
  expect(created.items).toHaveLength(1);
  expect(created.items[0]).toMatchObject({
    _id: 1,
    name: '沙丘',
    type: '书籍',
    brand: '',
    author: 'Herbert',
    manufacturer: '',
    purchaseDate: '2024-05-01T00:00:00.000Z',
    price: 12.5,
    notes: '',
    status: '',
    progress: 45,
    tags: [{ _id: 2, name: '经典' }],
    progressHistory: [{ progress: 45, notes: '' }],
  });
  expect(created.items[0].image).toMatch(/^data:image\/svg\+xml;charset=utf-8,/);

  await page.locator('.item-card').getByRole('button', { name: '编辑' }).click();
  await expect(editor(page).getByRole('heading', { name: '编辑物品' })).toBeVisible();
  await expect(field(page, '购买日期')).toHaveValue('2024-05-01');
  await expect(field(page, '价格')).toHaveValue('12.5');
  await field(page, '价格').fill('');
  await field(page, '购买日期').fill('');
  await field(page, '进度').fill('60');
  await field(page, '作者').fill('');
  await editor(page).getByRole('button', { name: 'Remove tag' }).click();
  await expect(editor(page).locator('.item-tags-selected')).toHaveText('-');
  await editor(page).getByRole('button', { name: '保存' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);

  const [edited] = (await stored(page)).items;
  expect(edited).toMatchObject({
    _id: 1,
    author: '',
    purchaseDate: '2024-05-01T00:00:00.000Z',
    price: 12.5,
    progress: 60,
    tags: [],
    progressHistory: [
      { progress: 45, notes: '' },
      { progress: 60, notes: '' },
    ],
  });

  await page.locator('.item-card').getByRole('button', { name: '编辑' }).click();
  await expect(field(page, '购买日期')).toHaveValue('2024-05-01');
  await expect(field(page, '价格')).toHaveValue('12.5');
});

test('the overlay closes the editor without saving; clicks in the tag manager do not', async ({
  page,
}) => {
  await field(page, '名称').fill('台灯');
  await editor(page).getByRole('button', { name: '选择标签' }).click();
  await addTag(page, '家居');
  await tagManager(page).getByRole('heading', { name: '标签管理' }).click();
  await page.locator('.tag-manager-overlay').click({ position: { x: 4, y: 4 } });
  await expect(tagManager(page)).toHaveCount(0);
  await expect(field(page, '名称')).toHaveValue('台灯');

  await editor(page).getByRole('heading', { name: '新增物品' }).click();
  await expect(editor(page)).toBeVisible();
  await page.locator('.item-form-overlay').click({ position: { x: 4, y: 4 } });
  await expect(page.getByRole('dialog')).toHaveCount(0);
  expect((await stored(page)).items).toEqual([]);

  await page.getByRole('button', { name: '新增物品' }).click();
  await expect(field(page, '名称')).toHaveValue('');
});

test('refuses a fractional progress and keeps everything after a failed save', async ({ page }) => {
  await field(page, '名称').fill('台灯');
  await field(page, '进度').fill('45.7');
  await editor(page).getByRole('button', { name: '创建' }).click();
  expect(
    await field(page, '进度').evaluate((input: HTMLInputElement) => input.validity.valid),
  ).toBe(false);
  expect((await stored(page)).items).toEqual([]);

  await field(page, '进度').fill('45');
  await page.evaluate(() => {
    Storage.prototype.setItem = () => {
      throw new Error('Storage full');
    };
  });
  await editor(page).getByRole('button', { name: '创建' }).click();
  await expect(page.locator('.status-error')).toContainText('Storage full');
  await expect(field(page, '名称')).toHaveValue('台灯');
  await expect(field(page, '进度')).toHaveValue('45');
  await expect(editor(page).getByRole('button', { name: '创建' })).toBeEnabled();
});
