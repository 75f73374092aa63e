import { expect, test, type Locator, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { builtInTypes, libraryDocument, libraryKey } from '../../../tests/lib/library.mjs';

const seededAt = '2026-01-10T09:00:00.000Z';

const library = libraryDocument({
  items: [
    {
      _id: 2,
      name: 'Dune',
      type: '书籍',
      progress: 33.5,
      tags: [],
      progressHistory: [],
      createdAt: seededAt,
      updatedAt: seededAt,
    },
    {
      _id: 1,
      name: 'Kindle',
      type: '电子产品',
      progress: 10,
      tags: [],
      progressHistory: [{ timestamp: seededAt, progress: 10, notes: '' }],
      createdAt: seededAt,
      updatedAt: seededAt,
    },
  ],
});

interface StoredItem {
  name: string;
  progress: number;
  updatedAt: string;
  progressHistory: { progress: number; notes: string }[];
}

test.beforeEach(async ({ page }) => {
  await openWithLibrary(page, library, 'en');
  await expect(page.locator('.item-card')).toHaveCount(2);
});

function storedItem(page: Page, name: string): Promise<StoredItem> {
  return page.evaluate(
    ([key, wanted]) =>
      JSON.parse(localStorage.getItem(key)!).items.find(
        (item: { name: string }) => item.name === wanted,
      ),
    [libraryKey, name],
  );
}

async function openTracker(page: Page, name: string): Promise<Locator> {
  await page
    .locator('.item-card', { has: page.getByRole('heading', { name }) })
    .getByRole('button', { name: 'Track Progress' })
    .click();
  return page.locator('.progress-overlay');
}

async function record(tracker: Locator, percent: string, note: string) {
  await tracker.getByRole('spinbutton').fill(percent);
  await tracker.getByRole('textbox').fill(note);
  await tracker.getByRole('button', { name: 'Update Progress' }).click();
  await expect(tracker.getByRole('textbox')).toHaveValue('');
}

test.describe('progress tracker', () => {
  test('records progress twice and shows the history and the trend', async ({ page }) => {
    const tracker = await openTracker(page, 'Kindle');
    await expect(tracker.getByRole('heading', { level: 2 })).toHaveText(
      'Kindle · Progress Tracker',
    );
    await expect(tracker.locator('.progress-chart')).toHaveCount(0);
    await expect(tracker.getByText('Not enough data for chart')).toBeVisible();

    await record(tracker, '40', '  chapter 3 ');
    await record(tracker, '75', '');

    const entries = tracker.locator('.progress-history-item');
    await expect(entries.locator('strong')).toHaveText(['75%', '40%', '10%']);
    await expect(entries.nth(1).locator('p')).toHaveText('chapter 3');
    await expect(tracker.locator('.progress-chart polyline')).toHaveAttribute(
      'points',
      '20,174 400,126 780,70',
    );
    await expect(tracker.locator('.progress-chart polygon')).toHaveAttribute(
      'points',
      '20,190 20,174 400,126 780,70 780,190',
    );
    await expect(tracker.locator('.progress-fill-lg')).toHaveAttribute('style', 'width: 75%;');

    const stored = await storedItem(page, 'Kindle');
    expect(stored.progress).toBe(75);
    expect(stored.progressHistory.map((entry) => [entry.progress, entry.notes])).toEqual([
      [10, ''],
      [40, 'chapter 3'],
      [75, ''],
    ]);
    await tracker.getByRole('button', { name: 'Close' }).click();
    await expect(tracker).toHaveCount(0);
    await expect(
      page.locator('.item-card', { has: page.getByRole('heading', { name: 'Kindle' }) }),
    ).toContainText('75%');
  });

  test('an unchanged value adds no entry but clears the note', async ({ page }) => {
    const tracker = await openTracker(page, 'Kindle');
    await record(tracker, '10', 'same again');
    await expect(tracker.locator('.progress-history-item')).toHaveCount(1);
    const stored = await storedItem(page, 'Kindle');
    expect(stored.progressHistory).toHaveLength(1);
    expect(stored.updatedAt).not.toBe(seededAt);
  });

  test('a stored fraction is shown cut and recorded as the whole value', async ({ page }) => {
    const tracker = await openTracker(page, 'Dune');
    await expect(tracker.getByRole('spinbutton')).toHaveValue('33');
    await expect(tracker.getByRole('slider')).toHaveValue('33');
    await tracker.getByRole('button', { name: 'Update Progress' }).click();
    await expect(tracker.locator('.progress-history-item strong')).toHaveText(['33%']);
    expect((await storedItem(page, 'Dune')).progress).toBe(33);
  });

  test('the number field clamps and the overlay closes without recording', async ({ page }) => {
    const tracker = await openTracker(page, 'Kindle');
    const field = tracker.getByRole('spinbutton');
    await field.fill('150');
    await expect(field).toHaveValue('100');
    await expect(tracker.getByRole('slider')).toHaveValue('100');
    await field.fill('');
    await expect(field).toHaveValue('0');
    await tracker.click({ position: { x: 4, y: 4 } });
    await expect(tracker).toHaveCount(0);
    expect((await storedItem(page, 'Kindle')).progress).toBe(10);

    const reopened = await openTracker(page, 'Kindle');
    await expect(reopened.getByRole('spinbutton')).toHaveValue('10');
  });
});

test.describe('type manager', () => {
  const typeManager = (page: Page) => page.locator('.modal-overlay');
  const listed = (page: Page) => typeManager(page).locator('.type-list li span');
  const deleteButton = (page: Page, type: string) =>
    typeManager(page).locator('.type-list li', { hasText: type }).getByRole('button');
  const filterOptions = (page: Page) =>
    page.locator('.filters-panel select').first().locator('option');

  async function openTypeManager(page: Page) {
    await page.getByRole('button', { name: 'Manage Types' }).click();
    await expect(typeManager(page)).toBeVisible();
  }

  async function addType(page: Page, name: string) {
    await typeManager(page).getByRole('textbox').fill(name);
    await typeManager(page).getByRole('button', { name: 'Add', exact: true }).click();
  }

  test('adds, refuses and deletes types, with the filter and editor following', async ({
    page,
  }) => {
    await openTypeManager(page);
    await expect(listed(page)).toHaveText(builtInTypes);
    for (const type of builtInTypes) {
      const used = type === '书籍' || type === '电子产品';
      await expect(deleteButton(page, type)).toBeEnabled({ enabled: !used });
      if (used)
        await expect(deleteButton(page, type)).toHaveAttribute(
          'title',
          'Type currently used by items',
        );
    }

    await addType(page, '  Figures ');
    await expect(listed(page)).toHaveText([...builtInTypes, 'Figures']);
    await expect(typeManager(page).getByRole('textbox')).toHaveValue('');
    await expect(filterOptions(page)).toHaveText(['All Types', ...builtInTypes, 'Figures']);

    await addType(page, '   ');
    await expect(typeManager(page).locator('.type-error')).toHaveText('类型名称不能为空');
    await addType(page, '书籍');
    await expect(typeManager(page).locator('.type-error')).toHaveText('Type already exists');
    await expect(typeManager(page).getByRole('textbox')).toHaveValue('书籍');

    await deleteButton(page, '收藏品').click();
    await expect(listed(page)).toHaveText(['书籍', '电子产品', '衣物', '其他', 'Figures']);
    await addType(page, '收藏品');
    await expect(listed(page)).toHaveText([...builtInTypes, 'Figures']);
    await expect(typeManager(page).locator('.type-error')).toHaveCount(0);
    await expect(filterOptions(page)).toHaveText([
      'All Types',
      '书籍',
      '电子产品',
      '衣物',
      '其他',
      'Figures',
      '收藏品',
    ]);

    await deleteButton(page, 'Figures').click();
    await expect(listed(page)).toHaveText(builtInTypes);
    await addType(page, 'Lego');
    await typeManager(page).getByRole('button', { name: 'Close' }).click();
    await page.getByRole('button', { name: 'Add Item' }).click();
    await expect(page.locator('.item-form-panel select').first().locator('option')).toContainText([
      'Lego',
    ]);
    const stored = await page.evaluate(
      (key) => JSON.parse(localStorage.getItem(key)!).types,
      libraryKey,
    );
    expect(stored).toEqual(['书籍', '电子产品', '衣物', '其他', '收藏品', 'Lego']);
  });

  test('protection follows the items: a type frees up when its last item goes', async ({
    page,
  }) => {
    page.on('dialog', (dialog) => dialog.accept());
    await openTypeManager(page);
    await expect(deleteButton(page, '电子产品')).toBeDisabled();
    await typeManager(page).getByRole('button', { name: 'Close' }).click();
    await page
      .locator('.item-card', { has: page.getByRole('heading', { name: 'Kindle' }) })
      .getByRole('button', { name: 'Delete' })
      .click();
    await expect(page.locator('.item-card')).toHaveCount(1);
    await openTypeManager(page);
    await deleteButton(page, '电子产品').click();
    await expect(listed(page)).toHaveText(['书籍', '衣物', '收藏品', '其他']);
  });

  test('the typed text and the error survive closing and reopening', async ({ page }) => {
    await openTypeManager(page);
    await addType(page, '书籍');
    await expect(typeManager(page).locator('.type-error')).toHaveText('Type already exists');
    await typeManager(page).click({ position: { x: 4, y: 4 } });
    await expect(typeManager(page)).toHaveCount(0);

    await openTypeManager(page);
    await expect(typeManager(page).getByRole('textbox')).toHaveValue('书籍');
    await expect(typeManager(page).locator('.type-error')).toHaveText('Type already exists');
    await typeManager(page).getByRole('textbox').press('Enter');
    await expect(listed(page)).toHaveText(builtInTypes);
  });
});
