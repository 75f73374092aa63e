import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { insertImportedItems, ImportWontFit, removeImportedItems } from './importedItems';
import { deleteItem, updateItem, type ItemDraft } from './items';
import { freshLibrary } from './library';
import type { Item } from './libraryDocument';
import { currentStorageUsage } from './storageUsage';
import { UndoRefused } from './undo';
import { storedLibrary, storedText, storeLibrary } from '../tests/support/testStorage';

vi.mock('./storageUsage', async (importOriginal) => {
  const original = await importOriginal<typeof import('./storageUsage')>();
  return { ...original, currentStorageUsage: vi.fn(original.currentStorageUsage) };
});

const created = '2025-03-07T09:05:02.481Z';

function draft(name: string, more: Partial<ItemDraft> = {}): ItemDraft {
  return { name, type: '书籍', brand: '', author: '', notes: '', status: '', tags: [], ...more };
}

function storedItems(): Item[] {
  return storedLibrary().items as Item[];
}

beforeEach(() => {
  vi.mocked(currentStorageUsage).mockReset();
  localStorage.clear();
  vi.useFakeTimers({ now: new Date(created), toFake: ['Date'] });
  storeLibrary({
    ...freshLibrary(),
    counters: { item: 10, tag: 0 },
    items: [{ _id: 10, name: 'old' }],
  });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('insertImportedItems', () => {
  it('stores the rows as the import does and returns the stored records in row order', async () => {
    const records = await insertImportedItems([
      draft('a', { progress: 40, purchaseDate: new Date('2024-05-01T00:00:00Z') }),
      draft('b', { tags: ['t', 't', ' '] }),
    ]);
    expect(records).toEqual([
      {
        ...draft('a', { progress: 40 }),
        purchaseDate: '2024-05-01T00:00:00.000Z',
        _id: 11,
        progressHistory: [],
        createdAt: created,
        updatedAt: created,
      },
      {
        ...draft('b'),
        tags: [{ name: 't' }],
        _id: 12,
        progressHistory: [],
        createdAt: created,
        updatedAt: created,
      },
    ]);
    expect(storedItems()).toEqual([records[1], records[0], { _id: 10, name: 'old' }]);
  });

  it.each([
    [
      'numbers that are not finite',
      { price: NaN, progress: -Infinity },
      { price: null, progress: null },
    ],
    ['negative zero', { price: -0 }, { price: 0 }],
    ['absent and unstorable members', { brand: undefined, notes: (() => 'x') as never }, {}],
    [
      'a record',
      { extra: { at: new Date(0), gone: undefined, list: [NaN, undefined] } },
      { extra: { at: '1970-01-01T00:00:00.000Z', list: [null, null] } },
    ],
  ])('returns and stores %s as a save and a load give them back', async (_case, more, expected) => {
    const [record] = await insertImportedItems([{ name: 'a', ...more } as ItemDraft]);
    const stored = { name: 'a', ...expected, _id: 11, tags: [], progressHistory: [] };
    expect(record).toStrictEqual({ ...stored, createdAt: created, updatedAt: created });
    expect(storedItems()[0]).toStrictEqual(record);
  });

  it('refuses rows that would not fit in the storage and stores nothing', async () => {
    const before = storedText() ?? '';
    await insertImportedItems([draft('a')]);
    const oneRow = (storedText() ?? '').length - before.length;
    storeLibrary(before);
    const usage = currentStorageUsage();
    if (usage === null) throw new Error('No storage measured');
    vi.mocked(currentStorageUsage).mockReturnValue({ ...usage, limit: usage.used + oneRow });

    const refusal = insertImportedItems([draft('a'), draft('b')]);
    await expect(refusal).rejects.toBeInstanceOf(ImportWontFit);
    await expect(refusal).rejects.toMatchObject({ needed: 2 * oneRow, available: oneRow });
    expect(storedText()).toBe(before);
    await expect(insertImportedItems([draft('a')])).resolves.toHaveLength(1);
  });
});

describe('removeImportedItems', () => {
  it('removes exactly the imported records, wherever they stand now', async () => {
    const records = await insertImportedItems([draft('a'), draft('b'), draft('c')]);
    await deleteItem(12);
    vi.setSystemTime(new Date('2025-03-08T00:00:00Z'));
    const [, , kept] = await insertImportedItems([draft('x'), draft('y'), draft('z')]);

    await removeImportedItems([records[0], records[2]]);
    expect(storedItems().map((item) => item.name)).toEqual(['z', 'y', 'x', 'old']);
    await removeImportedItems([kept]);
    expect(storedItems().map((item) => item.name)).toEqual(['y', 'x', 'old']);
  });

  it.each([
    ['changed', () => updateItem(12, { notes: 'mine now' })],
    ['deleted', () => deleteItem(12)],
  ])('refuses when one of them was %s since, removing none', async (_case, change) => {
    const records = await insertImportedItems([draft('a'), draft('b')]);
    await change();
    const before = storedText();
    await expect(removeImportedItems(records)).rejects.toBeInstanceOf(UndoRefused);
    expect(storedText()).toBe(before);
  });
});
