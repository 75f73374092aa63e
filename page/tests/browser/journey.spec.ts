import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, test, type Page } from '@playwright/test';
import {
  addedItems,
  importedItems,
  readableItem,
  svgCover,
} from '../../../tests/lib/journeyRecords.mjs';
import { builtInTypes, freshDocumentText, libraryKey } from '../../../tests/lib/library.mjs';

// Two rows under the English header names: a quoted comma, tags split by "|", blanks left out.
const csvText =
  'name,type,brand,price,progress,tags\r\n' +
  'Foundation,书籍,Gnome Press,12,10,sci-fi|classic\r\n' +
  '"Lamp, large",其他,,99.5,,\r\n';

interface StoredItem {
  _id: number;
  name: string;
  image: string;
  createdAt: string;
  updatedAt: string;
  progressHistory: { progress: number; notes: string }[];
  [member: string]: unknown;
}

interface StoredLibrary {
  items: StoredItem[];
  tags: { _id: number; name: string; parent: number | null }[];
  types: string[];
}

function storedText(page: Page): Promise<string | null> {
  return page.evaluate((key) => localStorage.getItem(key), libraryKey);
}

async function stored(page: Page): Promise<StoredLibrary> {
  return JSON.parse((await storedText(page)) ?? 'null') as StoredLibrary;
}

// Accepts the next alert (it blocks the page until answered) and gives its message.
function nextAlert(page: Page): Promise<string> {
  return new Promise((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
}

const editor = (page: Page) => page.locator('.item-form-panel');
const tagManager = (page: Page) => page.locator('.tag-manager-panel');
const tracker = (page: Page) => page.locator('.progress-overlay');
const typeManager = (page: Page) => page.locator('.modal-overlay');
const card = (page: Page, name: string) =>
  page.locator('.item-card', { has: page.getByRole('heading', { name, exact: true }) });
const cardNames = (page: Page) => page.locator('.item-card h3');
const countLine = (page: Page) => page.locator('.items-topbar p');
const typeFilter = (page: Page) => page.getByRole('combobox', { name: 'Type', exact: true });
const searchField = (page: Page) => page.getByPlaceholder('Search name/brand/author/tags');
const listedTypes = (page: Page) => typeManager(page).locator('.type-list li span');

interface NewItem {
  name: string;
  type: string;
  brand?: string;
  progress?: string;
  tag?: string;
  cover?: boolean;
}

async function addItem(page: Page, { name, type, brand, progress, tag, cover }: NewItem) {
  await page.getByRole('button', { name: 'Add Item' }).click();
  await editor(page).getByLabel('Name').fill(name);
  await editor(page).getByLabel('Type').selectOption(type);
  if (brand) await editor(page).getByLabel('Brand').fill(brand);
  if (progress) await editor(page).getByLabel('Progress').fill(progress);
  if (tag) {
    await editor(page).getByRole('button', { name: 'Select Tags' }).click();
    await expect(tagManager(page).getByText('No tags')).toBeVisible();
    await tagManager(page).getByLabel('Tag Name').fill(tag);
    await tagManager(page).getByRole('button', { name: 'Add', exact: true }).click();
    await tagManager(page)
      .locator('.tag-tree-line', { has: page.getByText(tag, { exact: true }) })
      .getByRole('button', { name: 'Select' })
      .click();
    await expect(editor(page).locator('.item-tag-chip')).toHaveText([`${tag}×`]);
  }
  if (cover) {
    await editor(page).getByRole('button', { name: 'Generate Cover' }).click();
    await expect(editor(page).locator('img.image-upload-preview-img')).toBeVisible();
  }
  await editor(page).getByRole('button', { name: 'Create' }).click();
  await expect(page.getByRole('dialog')).toHaveCount(0);
}

async function recordProgress(page: Page, percent: string, note: string) {
  await tracker(page).getByRole('spinbutton').fill(percent);
  await tracker(page).getByRole('textbox').fill(note);
  await tracker(page).getByRole('button', { name: 'Update Progress' }).click();
  await expect(tracker(page).getByRole('textbox')).toHaveValue('');
  await expect(tracker(page).locator('.progress-history-item strong').first()).toHaveText(
    `${percent}%`,
  );
}

async function expectCards(page: Page, expected: { name: string; tags: string[] }[]) {
  await expect(cardNames(page)).toHaveText(expected.map((shown) => shown.name));
  for (const { name, tags } of expected) {
    await expect(card(page, name).locator('.tag-pill')).toHaveText(tags);
  }
}

let folder = '';
test.beforeAll(async () => {
  folder = await mkdtemp(join(tmpdir(), 'curiotheque-journey-'));
});
test.afterAll(() => rm(folder, { recursive: true, force: true }));

test('a user fills a library, backs it up, imports, restores and finds it after a reload', async ({
  page: firstPage,
  context,
}) => {
  test.setTimeout(120_000);
  let page = firstPage;
  const keptTypes = ['书籍', '电子产品', '收藏品', '其他', 'Figures'];
  const restoredCards = [
    { name: 'Eva Unit-01', tags: [] },
    { name: 'Kindle', tags: [] },
    { name: 'Dune', tags: ['sci-fi'] },
  ];
  let backedUpText = '';
  let backupPath = '';

  await test.step('first start, switched to English', async () => {
    await page.goto('/');
    await expect(page.locator('.empty-box')).toHaveText('暂无符合条件的物品');
    expect(await storedText(page)).toBe(freshDocumentText);
    await page.locator('.lang-toggle').click();
    await expect(page.locator('.lang-toggle')).toHaveText('EN');
    await expect(page.locator('.empty-box')).toHaveText('No items match your filters');
    await expect(countLine(page)).toHaveText('0 total');
    expect(await page.evaluate(() => localStorage.getItem('language'))).toBe('en');
    expect(await storedText(page)).toBe(freshDocumentText);
  });

  await test.step('a book with a generated cover and a new tag, and a device', async () => {
    await addItem(page, { name: 'Dune', type: '书籍', progress: '20', tag: 'sci-fi', cover: true });
    await addItem(page, { name: 'Kindle', type: '电子产品', brand: 'Amazon' });
    await expectCards(page, [
      { name: 'Kindle', tags: [] },
      { name: 'Dune', tags: ['sci-fi'] },
    ]);
    await expect(card(page, 'Dune').locator('.progress-meta')).toHaveText('Progress20%');
    const cover = card(page, 'Dune').locator('.item-image img');
    await expect(cover).toHaveAttribute('src', /^data:image\/svg\+xml;charset=utf-8,/);
    expect(await cover.evaluate((image: HTMLImageElement) => image.decode())).toBeUndefined();
    expect(await cover.evaluate((image: HTMLImageElement) => image.naturalWidth)).toBeGreaterThan(
      0,
    );
    const coverSource = (await cover.getAttribute('src')) ?? '';
    expect(decodeURIComponent(coverSource.slice(svgCover.length))).toMatch(
      />D<\/text>.*>书籍<\/text>/,
    );
    await expect(card(page, 'Kindle').locator('.item-placeholder')).toHaveText('K');

    const created = await stored(page);
    expect(created.tags.map((tag) => [tag._id, tag.name, tag.parent])).toEqual([
      [1, 'sci-fi', null],
    ]);
    expect(created.items.map(readableItem)).toEqual(addedItems({ book: 'Dune', tag: 'sci-fi' }));
    expect(created.items[1].image).toBe(coverSource);
  });

  await test.step('progress recorded twice from the card', async () => {
    await card(page, 'Dune').getByRole('button', { name: 'Track Progress' }).click();
    await expect(tracker(page).getByRole('heading', { level: 2 })).toHaveText(
      'Dune · Progress Tracker',
    );
    await recordProgress(page, '45', 'Book one done');
    await recordProgress(page, '80', '');
    const entries = tracker(page).locator('.progress-history-item');
    await expect(entries.locator('strong')).toHaveText(['80%', '45%', '20%']);
    await expect(entries.nth(1).locator('p')).toHaveText('Book one done');
    await expect(tracker(page).locator('.progress-chart polyline')).toHaveCount(1);
    await tracker(page).getByRole('button', { name: 'Close' }).click();
    await expect(tracker(page)).toHaveCount(0);
    await expect(card(page, 'Dune').locator('.progress-meta')).toHaveText('Progress80%');

    const dune = (await stored(page)).items.find((item) => item.name === 'Dune');
    expect(dune?.progress).toBe(80);
    expect(dune?.progressHistory.map((entry) => [entry.progress, entry.notes])).toEqual([
      [20, ''],
      [45, 'Book one done'],
      [80, ''],
    ]);
  });

  await test.step('the type filter and the search narrow the list', async () => {
    await typeFilter(page).selectOption({ label: '电子产品' });
    await expect(cardNames(page)).toHaveText(['Kindle']);
    await expect(countLine(page)).toHaveText('1 total');
    await typeFilter(page).selectOption({ label: '书籍' });
    await expect(cardNames(page)).toHaveText(['Dune']);
    await typeFilter(page).selectOption({ label: 'All Types' });

    for (const [query, names] of [
      ['SCI-FI', ['Dune']],
      ['amazon', ['Kindle']],
    ] as const) {
      await searchField(page).fill(query);
      await expect(cardNames(page)).toHaveText([...names]);
    }
    await searchField(page).fill('nothing like this');
    await expect(page.locator('.empty-box')).toHaveText('No items match your filters');
    await expect(countLine(page)).toHaveText('0 total');
    await searchField(page).fill('');
    await expect(cardNames(page)).toHaveText(['Kindle', 'Dune']);
    await expect(countLine(page)).toHaveText('2 total');
  });

  await test.step('a new type is used, the unused one removed', async () => {
    await page.getByRole('button', { name: 'Manage Types' }).click();
    await typeManager(page).getByPlaceholder('Add new type').fill('Figures');
    await typeManager(page).getByRole('button', { name: 'Add', exact: true }).click();
    await expect(listedTypes(page)).toHaveText([...builtInTypes, 'Figures']);
    await typeManager(page).getByRole('button', { name: 'Close' }).click();

    await addItem(page, { name: 'Eva Unit-01', type: 'Figures' });
    await page.getByRole('button', { name: 'Manage Types' }).click();
    const deleteButton = (type: string) =>
      typeManager(page).locator('.type-list li', { hasText: type }).getByRole('button');
    for (const type of ['书籍', '电子产品', 'Figures']) {
      await expect(deleteButton(type)).toBeDisabled();
    }
    await deleteButton('衣物').click();
    await expect(listedTypes(page)).toHaveText(keptTypes);
    await typeManager(page).getByRole('button', { name: 'Close' }).click();
    await expect(typeFilter(page).locator('option')).toHaveText(['All Types', ...keptTypes]);
    expect((await stored(page)).types).toEqual(keptTypes);
  });

  await test.step('the backup downloads the stored document', async () => {
    backedUpText = (await storedText(page)) ?? '';
    const alert = nextAlert(page);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Backup Data' }).click(),
    ]);
    const fileName = download.suggestedFilename();
    expect(fileName).toMatch(/^curiotheque-backup-\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d-\d{3}Z\.json$/);
    expect(await alert).toBe(`Backup saved: ${fileName}`);
    backupPath = join(folder, fileName);
    await download.saveAs(backupPath);
    expect(await readFile(backupPath, 'utf8')).toBe(
      JSON.stringify(JSON.parse(backedUpText), null, 2),
    );
  });

  const importControl = () => page.locator('.import-btn input[type=file]');

  await test.step('two CSV rows join the library, the last row first', async () => {
    const csvPath = join(folder, 'items.csv');
    await writeFile(csvPath, csvText);
    const alert = nextAlert(page);
    await importControl().setInputFiles(csvPath);
    expect(await alert).toBe('Import completed\n2 imported, 0 failed.');
    await expectCards(page, [
      { name: 'Lamp, large', tags: [] },
      { name: 'Foundation', tags: ['sci-fi', 'classic'] },
      ...restoredCards,
    ]);
    await expect(countLine(page)).toHaveText('5 total');
    expect((await stored(page)).items.slice(0, 2).map(readableItem)).toEqual(
      importedItems({
        lamp: 'Lamp, large',
        book: 'Foundation',
        publisher: 'Gnome Press',
        price: 12,
        tags: ['sci-fi', 'classic'],
      }),
    );
  });

  await test.step('restoring the backup puts back exactly the backed-up library', async () => {
    const alert = nextAlert(page);
    await importControl().setInputFiles(backupPath);
    expect(await alert).toBe('Import completed\n3 imported, 0 failed.');
    await expectCards(page, restoredCards);
    expect(await storedText(page)).toBe(backedUpText);
  });

  await test.step('a new page finds the same library, in English', async () => {
    await page.close();
    page = await context.newPage();
    await page.goto('/');
    await expect(page.locator('.lang-toggle')).toHaveText('EN');
    await expectCards(page, restoredCards);
    await expect(countLine(page)).toHaveText('3 total');
    await expect(card(page, 'Dune').locator('.progress-meta')).toHaveText('Progress80%');
    await expect(typeFilter(page).locator('option')).toHaveText(['All Types', ...keptTypes]);
    expect(await storedText(page)).toBe(backedUpText);

    await card(page, 'Dune').getByRole('button', { name: 'Track Progress' }).click();
    await expect(tracker(page).locator('.progress-history-item strong')).toHaveText([
      '80%',
      '45%',
      '20%',
    ]);
    await tracker(page).getByRole('button', { name: 'Close' }).click();
    await card(page, 'Dune').getByRole('button', { name: 'Edit' }).click();
    await editor(page).getByRole('button', { name: 'Select Tags' }).click();
    await expect(tagManager(page).locator('.tag-tree-line > span')).toHaveText(['sci-fi']);
  });
});

test('a restored backup brings back its types in the filter and the type manager', async ({
  page,
}) => {
  await page.goto('/');
  await expect(page.locator('.items-section')).toBeVisible();
  const alert = nextAlert(page);
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: '备份数据' }).click(),
  ]);
  await alert;
  const backupPath = join(folder, `types-${download.suggestedFilename()}`);
  await download.saveAs(backupPath);

  // After the backup, one type more and one fewer.
  await page.getByRole('button', { name: '类型管理' }).click();
  await typeManager(page).getByPlaceholder('输入类型名称').fill('海报');
  await typeManager(page).getByRole('button', { name: '添加', exact: true }).click();
  await typeManager(page)
    .locator('.type-list li', { hasText: '收藏品' })
    .getByRole('button', { name: '删除' })
    .click();
  await expect(listedTypes(page)).toHaveText(['书籍', '电子产品', '衣物', '其他', '海报']);
  await typeManager(page).getByRole('button', { name: 'Close' }).click();

  const restored = nextAlert(page);
  await page.locator('.import-btn input[type=file]').setInputFiles(backupPath);
  expect(await restored).toBe('导入完成\n导入 0 条，失败 0 条。');
  expect((await stored(page)).types).toEqual(builtInTypes);
  await expect(page.getByRole('combobox', { name: '类型' }).locator('option')).toHaveText([
    '所有类型',
    ...builtInTypes,
  ]);
  await page.getByRole('button', { name: '类型管理' }).click();
  await expect(listedTypes(page)).toHaveText(builtInTypes);
});
