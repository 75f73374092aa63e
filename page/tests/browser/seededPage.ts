import { expect, type Page } from '@playwright/test';

// A library big enough to fill several columns, with tags, a long progress history and a cover.
const day = (date: string, hour = 0) => `${date}T${String(hour).padStart(2, '0')}:00:00.000Z`;

const names = [
  '三体',
  'Dune',
  '活着',
  'Sapiens: A Brief History of Humankind, told in one very long title',
  '万历十五年',
  'MacBook Air M2',
  '索尼降噪耳机',
  'Kindle Paperwhite',
  '羊绒围巾',
  'Trench coat',
  '景德镇青花瓷瓶',
  'Vintage Leica M3',
  '宜家书架',
  'Moleskine Notebook',
];
const types = ['书籍', '书籍', '书籍', '书籍', '书籍', '电子产品', '电子产品', '电子产品'];

const history = Array.from({ length: 12 }, (_, index) => ({
  timestamp: day(`2024-03-${String(index + 1).padStart(2, '0')}`, 9),
  progress: (index + 1) * 8,
  notes: index % 2 === 0 ? '读了一章' : 'A few pages more',
}));

const cover =
  'data:image/svg+xml;charset=UTF-8,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="600"><rect width="300" height="600" fill="#2563eb"/></svg>',
  );

export const seededItems = names.map((name, index) => ({
  _id: names.length - index,
  name,
  type: types[index] ?? '其他',
  brand: index % 3 === 0 ? 'Brand' : undefined,
  price: 10 + index,
  purchaseDate: day('2023-05-01'),
  tags: index % 2 === 0 ? [{ _id: 1, name: '阅读' }] : [],
  image: index === 1 ? cover : undefined,
  progress: index === 0 ? 96 : undefined,
  progressHistory: index === 0 ? history : undefined,
  createdAt: day('2024-01-01', index),
  updatedAt: day('2024-01-01', index),
}));

const library = {
  counters: { item: names.length, tag: 2 },
  items: seededItems,
  tags: [
    {
      _id: 1,
      name: '阅读',
      parent: null,
      createdAt: day('2024-01-01'),
      updatedAt: day('2024-01-01'),
    },
    { _id: 2, name: '科幻', parent: 1, createdAt: day('2024-01-01'), updatedAt: day('2024-01-01') },
  ],
  types: ['书籍', '电子产品', '衣物', '收藏品', '其他'],
  meta: { defaultsSeeded: true },
};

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
    ([text, chosen]) => {
      localStorage.setItem('curiotheque_data', text);
      localStorage.setItem('language', chosen);
    },
    [JSON.stringify(stored), language],
  );
  await page.reload();
}

export async function openSeeded(page: Page, language: 'zh' | 'en' = 'zh') {
  await openWithLibrary(page, library, language);
  await expect(page.locator('.item-card')).toHaveCount(seededItems.length);
  // The cover loads lazily and its card grows when it arrives, moving the cards after it between
  // columns: load it now, so that nothing moves under a later click.
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await expect
    .poll(() => page.evaluate(() => [...document.images].every((image) => image.complete)))
    .toBe(true);
  await page.evaluate(() => window.scrollTo(0, 0));
  await expect(page.locator('.app-header')).not.toHaveClass(/\bhidden\b/);
}
