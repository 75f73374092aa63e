import { expect, test, type Page } from '@playwright/test';
import { libraryKey, unreadablePrefix } from '../../../tests/lib/library.mjs';
import { bundlePageStore } from '../../../tests/lib/pageStore.mjs';

const instant = '2024-05-01T00:00:00.000Z';

const seededLibrary = {
  counters: { item: 2, tag: 1 },
  items: [
    { _id: 2, name: '相机', type: '其他', tags: [{ _id: 1, name: '旅行' }], progressHistory: [] },
    { _id: 1, name: 'Dune', type: '书籍', tags: [], progressHistory: [] },
  ],
  tags: [{ _id: 1, name: '旅行', parent: null, createdAt: instant, updatedAt: instant }],
  types: ['书籍', '电子产品', '衣物', '收藏品', '其他', 'Games'],
  meta: { defaultsSeeded: true },
};

const largerBackup = {
  ...seededLibrary,
  counters: { item: 3, tag: 1 },
  items: [{ _id: 3, name: 'Lamp'.repeat(50), type: '其他' }, ...seededLibrary.items],
};

// The store's operations, bundled once and run inside the page against the engine's storage.
let storeScript = '';

test.beforeAll(async () => {
  storeScript = await bundlePageStore();
});

// A blank document of the page's origin: the storage is the page's, but no view writes to it.
async function openStore(page: Page, stored: unknown) {
  await page.route('**/store-only', (route) =>
    route.fulfill({ contentType: 'text/html', body: '<!doctype html><title>store</title>' }),
  );
  await page.goto('/store-only');
  await page.evaluate(
    ([key, text]) => {
      localStorage.clear();
      localStorage.setItem(key, text);
    },
    [libraryKey, typeof stored === 'string' ? stored : JSON.stringify(stored)] as const,
  );
  await page.addScriptTag({ content: storeScript });
}

// Fills the origin's storage until only about `free` more UTF-16 units fit: first to the brim in
// ever smaller pieces to learn the room there is, then again with `free` units left over.
async function leaveFree(page: Page, free: number) {
  await page.evaluate((units) => {
    const clear = () =>
      Object.keys(localStorage)
        .filter((key) => key.startsWith('filler-'))
        .forEach((key) => localStorage.removeItem(key));
    let count = 0;
    // Keys count against the quota too; gives the units a piece took, 0 when refused.
    const add = (size: number) => {
      const key = `filler-${count}`;
      try {
        localStorage.setItem(key, 'x'.repeat(size));
        count += 1;
        return key.length + size;
      } catch {
        return 0;
      }
    };
    clear();
    let room = 0;
    for (let size = 1_000_000; size >= 1; size /= 10) {
      for (let taken = add(size); taken > 0; taken = add(size)) room += taken;
    }
    if (units === 0) return;
    clear();
    count = 0;
    let left = room - units;
    while (left > 20) {
      const taken = add(Math.min(left - 20, 1_000_000));
      if (taken === 0) break;
      left -= taken;
    }
  }, free);
}

type Outcome = { ok: true } | { ok: false; name: string; message: string };

async function runOperation(page: Page, operation: string, args: unknown[]): Promise<Outcome> {
  return page.evaluate(
    async ([name, values]) => {
      const store = (window as unknown as Record<string, { store: Record<string, unknown> }>)
        .curiothequeStore.store;
      try {
        await (store[name] as (...parameters: unknown[]) => Promise<unknown>)(...values);
        return { ok: true } as const;
      } catch (error) {
        const { name: errorName, message } = error as Error;
        return { ok: false, name: errorName, message } as const;
      }
    },
    [operation, args] as const,
  );
}

function storedText(page: Page): Promise<string | null> {
  return page.evaluate((key) => localStorage.getItem(key), libraryKey);
}

function loadedLibrary(page: Page): Promise<unknown> {
  return page.evaluate(() =>
    (
      window as unknown as Record<string, { store: { readLibrary: () => Promise<unknown> } }>
    ).curiothequeStore.store.readLibrary(),
  );
}

const growing: { operation: string; args: unknown[] }[] = [
  { operation: 'createItem', args: [{ name: 'Lamp', type: '其他' }] },
  { operation: 'updateItem', args: [1, { notes: 'longer notes '.repeat(20) }] },
  { operation: 'insertItems', args: [[{ name: 'A' }, { name: 'B' }]] },
  { operation: 'createTag', args: ['家居', 1] },
  { operation: 'addType', args: ['Tools'] },
  { operation: 'replaceLibrary', args: [largerBackup] },
];

const shrinking: { operation: string; args: unknown[] }[] = [
  { operation: 'deleteItem', args: [2] },
  { operation: 'deleteTag', args: [1] },
  { operation: 'removeType', args: ['Games'] },
];

for (const { operation, args } of growing) {
  test(`${operation} is stored when it fits and fails whole when it does not`, async ({ page }) => {
    await openStore(page, seededLibrary);
    const before = await storedText(page);

    await leaveFree(page, 0);
    const refused = await runOperation(page, operation, args);
    expect(refused).toMatchObject({ ok: false, name: 'QuotaExceededError' });
    expect((refused as { message: string }).message).toMatch(/quota/i);
    expect(await storedText(page)).toBe(before);
    expect(await loadedLibrary(page)).toEqual(seededLibrary);

    await leaveFree(page, 50_000);
    expect(await runOperation(page, operation, args)).toEqual({ ok: true });
    const stored = await storedText(page);
    expect(stored).not.toBe(before);
    expect(await loadedLibrary(page)).toEqual(JSON.parse(stored as string));
  });
}

for (const { operation, args } of shrinking) {
  test(`${operation} is stored even with the storage full`, async ({ page }) => {
    await openStore(page, seededLibrary);
    const before = await storedText(page);
    await leaveFree(page, 0);
    expect(await runOperation(page, operation, args)).toEqual({ ok: true });
    const stored = await storedText(page);
    expect(stored).not.toBe(before);
    expect(await loadedLibrary(page)).toEqual(JSON.parse(stored as string));
  });
}

test('large unreadable text is moved aside, never overwritten, and the store goes on', async ({
  page,
}) => {
  const unreadable = `{${'x'.repeat(3_000_000)}`;
  await openStore(page, unreadable);
  expect(await runOperation(page, 'createItem', [{ name: 'Lamp' }])).toEqual({ ok: true });

  const kept = await page.evaluate(
    (prefix) =>
      Object.keys(localStorage)
        .filter((key) => key.startsWith(prefix))
        .map((key) => localStorage.getItem(key)),
    unreadablePrefix,
  );
  expect(kept).toEqual([unreadable]);
  const stored = JSON.parse((await storedText(page)) as string);
  expect(stored.items.map((item: { name: string }) => item.name)).toEqual(['Lamp']);
});

test('counters below the largest id are raised before an id is handed out', async ({ page }) => {
  await openStore(page, { ...seededLibrary, counters: { item: 0, tag: 0 } });
  expect(await runOperation(page, 'createItem', [{ name: 'Lamp' }])).toEqual({ ok: true });
  expect(await runOperation(page, 'createTag', ['家居'])).toEqual({ ok: true });
  const stored = JSON.parse((await storedText(page)) as string);
  expect(stored.counters).toEqual({ item: 3, tag: 2 });
  expect(stored.items.map((item: { _id: number }) => item._id)).toEqual([3, 2, 1]);
});
