import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createItem, deleteItem, insertItems, updateItem, type ItemDraft } from './items';
import { freshLibrary } from './library';
import { loadLibrary } from './persistence';
import type { Item } from './libraryDocument';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
  watchLibraryWrites,
} from '../tests/support/testStorage';

const created = '2025-03-07T09:05:02.481Z';
const later = '2025-03-08T10:00:00.000Z';

function draft(overrides: Partial<ItemDraft> = {}): ItemDraft {
  return {
    name: 'Dune',
    type: '书籍',
    brand: '',
    author: 'Herbert',
    manufacturer: '',
    image: '',
    notes: '',
    status: '',
    tags: [],
    ...overrides,
  };
}

function storedItems(): Item[] {
  return storedLibrary().items as Item[];
}

function seedItems(items: unknown[], itemCounter = items.length) {
  storeLibrary({ ...freshLibrary(), counters: { item: itemCounter, tag: 0 }, items });
}

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ now: new Date(created), toFake: ['Date'] });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('createItem', () => {
  it('numbers items from the counter, newest first, never reusing an id', async () => {
    expect((await createItem(draft({ name: 'one' })))._id).toBe(1);
    expect((await createItem(draft({ name: 'two' })))._id).toBe(2);
    expect(storedItems().map((item) => item._id)).toEqual([2, 1]);

    await deleteItem(2);
    expect((await createItem(draft({ name: 'three' })))._id).toBe(3);
    expect(storedItems().map((item) => item.name)).toEqual(['three', 'one']);
  });

  it('stores the draft with its own members and returns what was stored', async () => {
    const item = await createItem(draft({ purchaseDate: new Date('2024-01-05T00:00:00.000Z') }));
    const expected = {
      ...draft(),
      purchaseDate: '2024-01-05T00:00:00.000Z',
      _id: 1,
      tags: [],
      progressHistory: [],
      createdAt: created,
      updatedAt: created,
    };
    expect(item).toEqual(expected);
    expect(storedItems()).toEqual([expected]);
    expect(storedText()).not.toContain('"price"');
    expect(storedText()).not.toContain('"progress"');
  });

  it('lets its own members win over draft members of the same name', async () => {
    const sneaky = { ...draft(), _id: 99, createdAt: 'x', progressHistory: [1] } as ItemDraft;
    const item = await createItem(sneaky);
    expect(item).toMatchObject({ _id: 1, createdAt: created, progressHistory: [] });
  });

  it('stores a date that is not valid as null', async () => {
    const item = await createItem(draft({ purchaseDate: new Date('nonsense') }));
    expect(item.purchaseDate).toBeNull();
    expect(storedItems()[0].purchaseDate).toBeNull();
  });

  it.each([
    { progress: 150, stored: 100 },
    { progress: -5, stored: 0 },
    { progress: 42.5, stored: 42.5 },
    { progress: '30' as unknown as number, stored: 30 },
  ])('clamps progress $progress to $stored and records it', async ({ progress, stored }) => {
    const item = await createItem(draft({ progress }));
    expect(item.progress).toBe(stored);
    expect(item.progressHistory).toEqual([{ timestamp: created, progress: stored, notes: '' }]);
    expect(storedItems()[0]).toEqual(item);
  });

  it.each([undefined, null, 'abc', NaN, Infinity])(
    'stores no progress and no history for progress %s',
    async (progress) => {
      const item = await createItem(draft({ progress: progress as number }));
      expect(item).not.toHaveProperty('progress');
      expect(item.progressHistory).toEqual([]);
      expect(storedItems()[0]).not.toHaveProperty('progress');
    },
  );

  it('cleans the tag references', async () => {
    const item = await createItem(
      draft({
        tags: [{ _id: 3, name: ' Sci-fi ' }, { _id: 3, name: 'Other' }, 'bare', '', { label: 'L' }],
      }),
    );
    expect(item.tags).toEqual([{ _id: 3, name: 'Sci-fi' }, { name: 'bare' }, { name: 'L' }]);
  });

  it('hands out a copy that does not reach into the stored document', async () => {
    const item = await createItem(draft({ tags: ['a'] }));
    item.tags![0].name = 'changed';
    expect((await loadLibrary()).items[0].tags).toEqual([{ name: 'a' }]);
  });
});

describe('updateItem', () => {
  const storedItem: Item = {
    ...draft(),
    _id: 1,
    price: 12,
    purchaseDate: '2024-01-05T00:00:00.000Z',
    progress: 20,
    tags: [{ _id: 1, name: 'a' }],
    progressHistory: [{ timestamp: created, progress: 20, notes: '' }],
    createdAt: created,
    updatedAt: created,
  };

  beforeEach(() => {
    seedItems([{ ...storedItem, _id: 2, name: 'other' }, storedItem], 2);
    vi.setSystemTime(new Date(later));
  });

  it.each([
    {
      case: 'a changed progress with a note records it trimmed',
      patch: { progress: 40, progressNote: '  chapter 3 \n' },
      changes: {
        progress: 40,
        progressHistory: [
          ...storedItem.progressHistory!,
          { timestamp: later, progress: 40, notes: 'chapter 3' },
        ],
      },
    },
    {
      case: 'a changed progress from the editor records an empty note',
      patch: { ...draft(), progress: 150 },
      changes: {
        progress: 100,
        tags: [],
        progressHistory: [
          ...storedItem.progressHistory!,
          { timestamp: later, progress: 100, notes: '' },
        ],
      },
    },
    {
      case: 'the stored progress with a note adds nothing',
      patch: { progress: 20, progressNote: 'again' },
      changes: {},
    },
    {
      case: 'a progress that is no number changes nothing',
      patch: { progress: 'abc' as unknown as number },
      changes: {},
    },
    {
      case: 'null and absent members are ignored',
      patch: { price: null, purchaseDate: null, progress: undefined, name: undefined },
      changes: {},
    },
    {
      case: 'empty texts and an empty tag list replace',
      patch: { brand: '', author: '', tags: [] },
      changes: { brand: '', author: '', tags: [] },
    },
    {
      case: 'other members are set, dates as their timestamp text',
      patch: { name: 'Dune II', price: 0, purchaseDate: new Date('2020-02-02T00:00:00.000Z') },
      changes: { name: 'Dune II', price: 0, purchaseDate: '2020-02-02T00:00:00.000Z' },
    },
    {
      case: 'members the store owns are not taken from a patch',
      patch: { _id: 9, createdAt: 'x', progressHistory: [] } as never,
      changes: {},
    },
    { case: 'no patch only touches updatedAt', patch: undefined, changes: {} },
  ])('$case', async ({ patch, changes }) => {
    const expected = { ...storedItem, ...changes, updatedAt: later };
    const item = await updateItem(1, patch);
    expect(item).toEqual(expected);
    expect(item).not.toHaveProperty('progressNote');
    expect(storedItems()).toEqual([{ ...storedItem, _id: 2, name: 'other' }, expected]);
  });

  it('accepts the id as numeric text', async () => {
    expect((await updateItem(' 1 ', { status: 'done' })).status).toBe('done');
  });

  it('counts an item without progress as differing from every number', async () => {
    seedItems([{ _id: 1, name: 'bare' }]);
    const item = await updateItem(1, { progress: 0 });
    expect(item).toEqual({
      _id: 1,
      name: 'bare',
      progress: 0,
      progressHistory: [{ timestamp: later, progress: 0, notes: '' }],
      updatedAt: later,
    });
  });
});

describe('failures leave the stored document unchanged', () => {
  beforeEach(() => {
    seedItems([{ ...draft(), _id: 1 }]);
  });

  it.each([
    { case: 'update of an unknown id', run: () => updateItem(5, { name: 'x' }) },
    { case: 'update of an id that is no number', run: () => updateItem('x', { name: 'x' }) },
    { case: 'delete of an unknown id', run: () => deleteItem(5) },
  ])('$case fails with "Item not found"', async ({ run }) => {
    const before = storedText();
    const writes = watchLibraryWrites();
    await expect(run()).rejects.toThrow(new Error('Item not found'));
    expect(storedText()).toBe(before);
    expect(writes()).toBe(0);
  });

  it.each([
    { case: 'create', run: () => createItem(draft()) },
    { case: 'update', run: () => updateItem(1, { name: 'x' }) },
    { case: 'delete', run: () => deleteItem(1) },
    { case: 'insert', run: () => insertItems([draft()]) },
  ])('a refused write fails $case with the storage message', async ({ run }) => {
    const before = storedText();
    refuseLibraryWrites('Storage is full');
    await expect(run()).rejects.toThrow('Storage is full');
    vi.restoreAllMocks();
    expect(storedText()).toBe(before);
  });
});

describe('insertItems', () => {
  it('stores a batch with one save, ids in draft order, newest first', async () => {
    seedItems([{ _id: 10, name: 'old' }], 10);
    const writes = watchLibraryWrites();

    const result = await insertItems([
      draft({ name: 'a', progress: 150 }),
      draft({ name: 'b', tags: ['t', 't'] }),
      draft({ name: 'c', progress: 5 }),
    ]);

    expect(result).toEqual({ success: 3, failed: 0 });
    expect(writes()).toBe(1);
    const items = storedItems();
    expect(items.map((item) => [item._id, item.name])).toEqual([
      [13, 'c'],
      [12, 'b'],
      [11, 'a'],
      [10, 'old'],
    ]);
    expect(items.slice(0, 3).map((item) => item.progressHistory)).toEqual([[], [], []]);
    expect(items[2]).toMatchObject({ progress: 150, createdAt: created, updatedAt: created });
    expect(items[1].tags).toEqual([{ name: 't' }]);
  });

  it('counts drafts that cannot become items and skips their ids', async () => {
    const circular: Record<string, unknown> = { name: 'loop' };
    circular.self = circular;

    const result = await insertItems([
      draft({ name: 'a' }),
      null as unknown as ItemDraft,
      circular as ItemDraft,
      draft({ name: 'd' }),
    ]);

    expect(result).toEqual({ success: 2, failed: 2 });
    expect(storedItems().map((item) => [item._id, item.name])).toEqual([
      [4, 'd'],
      [1, 'a'],
    ]);
    expect(storedLibrary().counters).toEqual({ item: 4, tag: 0 });
  });
});
