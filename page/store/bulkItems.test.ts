import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { changeItems, undoBulkChange, type BulkChange } from './bulkItems';
import { createItem, updateItem } from './items';
import { freshLibrary } from './library';
import type { Item } from './libraryDocument';
import { UndoRefused } from './undo';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
  watchLibraryWrites,
} from '../tests/support/testStorage';

const earlier = '2025-01-02T03:04:05.000Z';
const now = '2025-03-07T09:05:02.481Z';

// Records as a restore may leave them: members this format does not define, bare tag names.
const stored: Item[] = [
  { _id: 7, name: 'Lamp', type: '其他', tags: [], updatedAt: earlier, extra: 1 } as Item,
  {
    _id: 4,
    name: '沙丘',
    type: '书籍',
    status: '在读',
    tags: [{ _id: 1, name: '科幻' }, '经典'] as never,
    updatedAt: earlier,
  },
  { _id: 3, name: 'Kindle', type: '电子产品', updatedAt: earlier },
  {
    _id: 2,
    name: 'Pen',
    type: '书籍',
    status: '在读',
    tags: [{ name: '经典' }],
    updatedAt: earlier,
  },
];

function items(): Item[] {
  return storedLibrary().items as Item[];
}

function byId(id: number): Item | undefined {
  return items().find((item) => item._id === id);
}

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ now: new Date(now), toFake: ['Date'] });
  storeLibrary({ ...freshLibrary(), counters: { item: 9, tag: 1 }, items: stored, note: 'kept' });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

// Each action on the items 4, 3 and 2 (item 7 is never chosen), with the items it changes and how.
const actions: [string, BulkChange, Record<number, Partial<Item> | null>][] = [
  ['type', { kind: 'type', type: '书籍' }, { 3: { type: '书籍' } }],
  [
    'status',
    { kind: 'status', status: '读完' },
    { 4: { status: '读完' }, 3: { status: '读完' }, 2: { status: '读完' } },
  ],
  ['empty status', { kind: 'status', status: '' }, { 4: { status: '' }, 2: { status: '' } }],
  [
    'add tag',
    { kind: 'addTag', tag: { _id: 1, name: '科幻' } },
    {
      3: { tags: [{ _id: 1, name: '科幻' }] },
      2: { tags: [{ name: '经典' }, { _id: 1, name: '科幻' }] },
    },
  ],
  [
    'remove tag',
    { kind: 'removeTag', name: '经典' },
    { 4: { tags: [{ _id: 1, name: '科幻' }] }, 2: { tags: [] } },
  ],
  ['delete', { kind: 'delete' }, { 4: null, 3: null, 2: null }],
];

describe('changeItems', () => {
  it.each(actions)(
    '%s: one save, changed items stamped, the rest as they were, undone exactly',
    async (_name, change, expected) => {
      const before = storedText();
      const writes = watchLibraryWrites();
      const result = await changeItems([4, '3', 2, 99], change);
      expect(writes()).toBe(1);

      for (const original of stored) {
        const id = original._id as number;
        if (!(id in expected)) {
          expect(JSON.stringify(byId(id))).toBe(JSON.stringify(original));
        } else if (expected[id] === null) {
          expect(byId(id)).toBeUndefined();
        } else {
          expect(byId(id)).toEqual({ ...original, ...expected[id], updatedAt: now });
        }
      }
      expect(result.entries.map((entry) => entry.before._id)).toEqual(
        stored.map((item) => item._id).filter((id) => (id as number) in expected),
      );
      expect(storedLibrary()).toMatchObject({ counters: { item: 9 }, note: 'kept' });

      await undoBulkChange(result);
      expect(storedText()).toBe(before);
    },
  );

  it('applies to the items as stored now, not to a copy the page holds', async () => {
    await updateItem(3, { notes: 'from another window' });
    await changeItems([3], { kind: 'status', status: '借出' });
    expect(byId(3)).toMatchObject({ notes: 'from another window', status: '借出' });
  });

  it('a refused save stores nothing and passes the failure on', async () => {
    const before = storedText();
    refuseLibraryWrites();
    await expect(changeItems([4, 3], { kind: 'delete' })).rejects.toThrow('quota');
    expect(storedText()).toBe(before);
  });

  it('leaves the id counter where it was when deleted items come back', async () => {
    const result = await changeItems([7, 2], { kind: 'delete' });
    await undoBulkChange(result);
    expect((await createItem({ name: 'next' }))._id).toBe(10);
    expect(items().map((item) => item._id)).toEqual([10, 7, 4, 3, 2]);
  });
});

describe('undoBulkChange', () => {
  it('takes a change back after an item was added in front, keeping that item', async () => {
    const result = await changeItems([4, 3, 2], { kind: 'type', type: '其他' });
    const added = await createItem({ name: 'added since' });
    await undoBulkChange(result);
    expect(items()).toEqual([added, ...stored]);
  });

  it.each([
    [
      'changed',
      { kind: 'status', status: 'x' } as BulkChange,
      () => updateItem(3, { notes: 'later' }),
    ],
    [
      'stored again',
      { kind: 'delete' } as BulkChange,
      async () => {
        storeLibrary({ ...storedLibrary(), items: [...items(), { _id: 3, name: 'again' }] });
      },
    ],
  ])(
    'refuses when one of the items was %s since, writing nothing',
    async (_case, change, later) => {
      const result = await changeItems([4, 3], change);
      await later();
      const before = storedText();
      await expect(undoBulkChange(result)).rejects.toBeInstanceOf(UndoRefused);
      expect(storedText()).toBe(before);
    },
  );
});
