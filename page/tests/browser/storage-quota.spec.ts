import { expect, test, type Page } from '@playwright/test';
import { libraryKey, unreadablePrefix } from '../../../tests/lib/library.mjs';
import { bundlePageStore } from '../../../tests/lib/pageStore.mjs';
import {
  growingOperations,
  quotaLibrary,
  shrinkingOperations,
} from '../../../tests/lib/quotaCases.mjs';
import { fillStorage } from '../../../tests/lib/storageFiller.mjs';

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

// Fills the origin's storage until only about `free` more UTF-16 units fit.
async function leaveFree(page: Page, free: number) {
  await page.evaluate(fillStorage, { leave: free });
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

for (const { operation, args } of growingOperations) {
  test(`${operation} is stored when it fits and fails whole when it does not`, async ({ page }) => {
    await openStore(page, quotaLibrary);
    const before = await storedText(page);

    await leaveFree(page, 0);
    const refused = await runOperation(page, operation, args);
    expect(refused).toMatchObject({ ok: false, name: 'QuotaExceededError' });
    expect((refused as { message: string }).message).toMatch(/quota/i);
    expect(await storedText(page)).toBe(before);
    expect(await loadedLibrary(page)).toEqual(quotaLibrary);

    await leaveFree(page, 50_000);
    expect(await runOperation(page, operation, args)).toEqual({ ok: true });
    const stored = await storedText(page);
    expect(stored).not.toBe(before);
    expect(await loadedLibrary(page)).toEqual(JSON.parse(stored as string));
  });
}

for (const { operation, args } of shrinkingOperations) {
  test(`${operation} is stored even with the storage full`, async ({ page }) => {
    await openStore(page, quotaLibrary);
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
  await openStore(page, { ...quotaLibrary, counters: { item: 0, tag: 0 } });
  expect(await runOperation(page, 'createItem', [{ name: 'Lamp' }])).toEqual({ ok: true });
  expect(await runOperation(page, 'createTag', ['家居'])).toEqual({ ok: true });
  const stored = JSON.parse((await storedText(page)) as string);
  expect(stored.counters).toEqual({ item: 3, tag: 2 });
  expect(stored.items.map((item: { _id: number }) => item._id)).toEqual([3, 2, 1]);
});
