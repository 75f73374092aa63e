import { expect, test, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { manyItemsLibraryText } from '../../../tests/lib/manyItemsLibrary.mjs';
import { typedSearch, watchSearchInput } from '../../../tests/lib/typedSearch.mjs';

const day = (date: string) => `${date}T00:00:00.000Z`;

const items = [
  {
    _id: 6,
    name: 'Walkman',
    type: '电子产品',
    brand: 'Sony',
    price: 199,
    progress: 40,
    tags: [{ _id: 1, name: 'retro' }],
    createdAt: day('2024-06-01'),
    purchaseDate: day('2024-05-01'),
  },
  {
    _id: 5,
    name: '张三的书',
    type: '书籍',
    author: 'Zhang',
    price: 35.5,
    tags: [{ _id: 2, name: 'gift' }, 'signed'],
    createdAt: day('2024-04-01'),
    purchaseDate: day('2023-01-15'),
  },
  { _id: 4, name: '', type: '收藏品', createdAt: day('2024-08-01'), progress: 90 },
  {
    _id: 3,
    name: '阿姨的相机',
    type: '电子产品',
    brand: 'Canon',
    price: 0,
    createdAt: day('2023-01-01'),
  },
  { _id: 2, name: 'Dune', type: '书籍', price: 12, createdAt: day('2024-02-01'), progress: 100 },
  { _id: 1, name: '北京地图', type: '游戏', createdAt: day('2022-01-01') },
];

const library = {
  counters: { item: 6, tag: 2 },
  items,
  tags: [],
  types: ['书籍', '电子产品', '衣物', '收藏品', '其他'],
  meta: { defaultsSeeded: true },
};

async function openSeeded(page: Page, language: 'zh' | 'en' = 'zh') {
  await openWithLibrary(page, library, language);
  await expect(page.locator('.item-card')).toHaveCount(items.length);
}

const countLine = (page: Page) => page.locator('.items-topbar p');
const cardNames = (page: Page) => page.locator('.item-card h3').allTextContents();
const storedIds = (page: Page) =>
  page.evaluate(
    (key) =>
      JSON.parse(localStorage.getItem(key) ?? '{}').items.map((item: { _id: number }) => item._id),
    libraryKey,
  );

test('the count line follows the filter and search in both languages', async ({ page }) => {
  await openSeeded(page);
  await expect(countLine(page)).toHaveText('共 6 条');

  await page.locator('.filters-panel select').first().selectOption('电子产品');
  await expect(countLine(page)).toHaveText('共 2 条');
  await page.getByPlaceholder('搜索名称/品牌/作者/标签').fill('  SONY ');
  await expect(countLine(page)).toHaveText('共 1 条');
  expect(await cardNames(page)).toEqual(['Walkman']);

  await page.locator('.lang-toggle').click();
  await expect(countLine(page)).toHaveText('1 total');
  await expect(page.getByPlaceholder('Search name/brand/author/tags')).toHaveValue('  SONY ');
});

test('with 20 items the cards and the count line follow each typed character at once', async ({
  page,
}) => {
  await openWithLibrary(page, JSON.parse(manyItemsLibraryText(20)), 'en');
  await expect(page.locator('.item-card')).toHaveCount(20);
  await page.getByPlaceholder('Search name/brand/author/tags').focus();
  await page.evaluate(watchSearchInput);
  await page.keyboard.type(typedSearch.text);
  for (let key = 0; key < typedSearch.backspaces; key += 1) await page.keyboard.press('Backspace');
  const seen = await page.evaluate(() => (window as unknown as { seenInputs: unknown }).seenInputs);
  expect(seen).toEqual(typedSearch.seen);
});

test('search covers names, brands, authors and joined tag names', async ({ page }) => {
  await openSeeded(page, 'en');
  const search = page.getByPlaceholder('Search name/brand/author/tags');
  const cases: [string, string[]][] = [
    ['canon', ['阿姨的相机']],
    ['zhang', ['张三的书']],
    ['ift sig', ['张三的书']],
    ['RETRO', ['Walkman']],
    ['   ', ['Unnamed', 'Walkman', '张三的书', 'Dune', '阿姨的相机', '北京地图']],
    ['nothing like this', []],
  ];
  for (const [query, expected] of cases) {
    await search.fill(query);
    await expect(page.locator('.item-card h3')).toHaveText(expected);
  }
  await expect(page.locator('.empty-box')).toHaveText('No items match your filters');
  await expect(countLine(page)).toHaveText('0 total');
});

test('the type filter offers stored types, then the types only items use', async ({ page }) => {
  await openSeeded(page);
  const filter = page.locator('.filters-panel select').first();
  await expect(filter.locator('option')).toHaveText([
    '所有类型',
    '书籍',
    '电子产品',
    '衣物',
    '收藏品',
    '其他',
    '游戏',
  ]);
  await filter.selectOption('游戏');
  expect(await cardNames(page)).toEqual(['北京地图']);
  await filter.selectOption('');
  await expect(countLine(page)).toHaveText('共 6 条');
});

test('every sort orders the cards', async ({ page }) => {
  await openSeeded(page);
  const sort = page.getByLabel('排序方式');
  await expect(sort.locator('option')).toHaveText(['创建时间', '名称', '购买日期', '价格', '进度']);
  const cases: [string, string[]][] = [
    ['name', ['未命名', '阿姨的相机', '北京地图', '张三的书', 'Dune', 'Walkman']],
    ['purchaseDate', ['Walkman', '张三的书', '未命名', '阿姨的相机', 'Dune', '北京地图']],
    ['price', ['Walkman', '张三的书', 'Dune', '未命名', '阿姨的相机', '北京地图']],
    ['progress', ['Dune', '未命名', 'Walkman', '张三的书', '阿姨的相机', '北京地图']],
    ['createdAt', ['未命名', 'Walkman', '张三的书', 'Dune', '阿姨的相机', '北京地图']],
  ];
  for (const [key, expected] of cases) {
    await sort.selectOption(key);
    await expect(page.locator('.item-card h3')).toHaveText(expected);
  }
  await page.locator('.lang-toggle').click();
  const englishSort = page.getByLabel('Sort by');
  await expect(englishSort.locator('option')).toHaveText([
    'Created Time',
    'Name',
    'Purchase Date',
    'Price',
    'Progress',
  ]);
  await englishSort.selectOption('name');
  await expect(page.locator('.item-card h3')).toHaveText([
    'Unnamed',
    'Dune',
    'Walkman',
    '北京地图',
    '张三的书',
    '阿姨的相机',
  ]);
});

test('a card shows its fields in the language in use', async ({ page }) => {
  await openSeeded(page, 'en');
  const walkman = page.locator('.item-card', { hasText: 'Walkman' });
  await expect(walkman.locator('.item-body > p')).toHaveText([
    'Type: 电子产品',
    'Brand: Sony',
    'Purchase Date: 5/1/2024',
    'Price: $199.00',
  ]);
  await expect(walkman.getByRole('progressbar')).toHaveAttribute('aria-valuenow', '40');
  await expect(walkman.locator('.tag-pill')).toHaveText(['retro']);
  await page.locator('.lang-toggle').click();
  await expect(walkman.locator('.item-body > p')).toHaveText([
    '类型: 电子产品',
    '品牌: Sony',
    '购买日期: 2024/5/1',
    '价格: ¥199.00',
  ]);
});

test('deleting asks first; cancel keeps the item, accept removes it for good', async ({ page }) => {
  await openSeeded(page);
  const dune = page.locator('.item-card', { hasText: 'Dune' });
  const messages: string[] = [];

  page.once('dialog', (dialog) => {
    messages.push(dialog.message());
    void dialog.dismiss();
  });
  await dune.getByRole('button', { name: '删除' }).click();
  await expect(countLine(page)).toHaveText('共 6 条');
  await expect(dune).toBeVisible();
  expect(await storedIds(page)).toEqual([6, 5, 4, 3, 2, 1]);

  page.once('dialog', (dialog) => {
    messages.push(dialog.message());
    void dialog.accept();
  });
  await dune.getByRole('button', { name: '删除' }).click();
  await expect(dune).toHaveCount(0);
  await expect(countLine(page)).toHaveText('共 5 条');
  expect(await storedIds(page)).toEqual([6, 5, 4, 3, 1]);
  expect(messages).toEqual(['确定删除该物品？', '确定删除该物品？']);

  await page.reload();
  await expect(page.locator('.item-card')).toHaveCount(5);
});

test('deleting the last item of a type drops it from the filter and clears the filter', async ({
  page,
}) => {
  await openSeeded(page);
  const filter = page.locator('.filters-panel select').first();
  await filter.selectOption('游戏');
  page.once('dialog', (dialog) => void dialog.accept());
  await page.locator('.item-card').getByRole('button', { name: '删除' }).click();
  await expect(countLine(page)).toHaveText('共 5 条');
  await expect(filter).toHaveValue('');
  await expect(filter.locator('option', { hasText: '游戏' })).toHaveCount(0);
});

test('a failed delete shows the error card until retry reloads the list', async ({ page }) => {
  await openSeeded(page);
  // Another copy of the app removed the item meanwhile, without this page hearing of it.
  await page.evaluate((key) => {
    const stored = JSON.parse(localStorage.getItem(key) ?? '{}');
    stored.items = stored.items.filter((item: { _id: number }) => item._id !== 2);
    localStorage.setItem(key, JSON.stringify(stored));
  }, libraryKey);
  page.once('dialog', (dialog) => void dialog.accept());
  await page
    .locator('.item-card', { hasText: 'Dune' })
    .getByRole('button', { name: '删除' })
    .click();
  await expect(page.locator('.status-error')).toHaveText('错误: Item not found重试');
  await expect(page.locator('.item-card')).toHaveCount(0);

  await page.getByRole('button', { name: '重试' }).click();
  await expect(page.locator('.item-card')).toHaveCount(5);
});

test('the header slides away when scrolling down and returns when scrolling up', async ({
  page,
}) => {
  await openSeeded(page);
  const header = page.locator('.app-header');
  await page.evaluate(() => {
    document.body.style.minHeight = '5000px';
  });
  await page.evaluate(() => window.scrollTo(0, 300));
  await expect(header).toHaveClass('app-header hidden');
  await page.evaluate(() => window.scrollTo(0, 299));
  await expect(header).toHaveClass('app-header visible');
});
