import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createItem, deleteItem } from './items';
import { freshLibrary } from './library';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
} from '../tests/support/testStorage';
import {
  findItemPlace,
  putItemBack,
  putLibraryTextBack,
  readLibraryText,
  UndoRefused,
} from './undo';

const instant = '2025-03-07T09:05:02.481Z';

// Records as a restore may leave them: members this format does not define, a cover, history.
const stored = [
  { _id: 9, name: 'Lamp', type: '其他', tags: [], progressHistory: [], extra: { kept: true } },
  {
    _id: 4,
    name: '沙丘',
    type: '书籍',
    image: 'data:image/svg+xml;charset=utf-8,%3Csvg%2F%3E',
    progress: 40,
    tags: [{ _id: 1, name: '科幻' }, { name: '经典' }],
    progressHistory: [{ timestamp: instant, progress: 40, notes: '第一章' }],
    createdAt: instant,
    updatedAt: instant,
  },
  { _id: 2, name: 'Kindle', type: '电子产品', tags: [], progressHistory: [] },
];

function seed(items: unknown[] = stored, counter = 12) {
  storeLibrary({ ...freshLibrary(), counters: { item: counter, tag: 1 }, items, note: 'kept' });
}

beforeEach(() => localStorage.clear());
afterEach(() => vi.restoreAllMocks());

describe('taking a delete back', () => {
  it.each([0, 1, 2])(
    'puts item %i back as it was, leaving the stored text as before',
    async (at) => {
      seed();
      const before = storedText();
      const place = await findItemPlace(String(stored[at]._id));
      expect(place).toEqual({ record: stored[at], position: at });
      await deleteItem(stored[at]._id);
      expect(await putItemBack(place!)).toEqual(stored[at]);
      expect(storedText()).toBe(before);
    },
  );

  it('finds nothing for an id that is not stored', async () => {
    seed();
    expect(await findItemPlace(5)).toBeUndefined();
  });

  it('puts the record at the end when the list has shrunk, and never moves the counter', async () => {
    seed();
    const place = await findItemPlace(2);
    await deleteItem(2);
    await deleteItem(9);
    await putItemBack(place!);
    expect(storedLibrary()).toMatchObject({
      counters: { item: 12 },
      items: [stored[1], stored[2]],
    });
    const next = await createItem({ name: 'New' });
    expect(next._id).toBe(13);
  });

  it('refuses when an item of that id is stored again, changing nothing', async () => {
    seed();
    const place = await findItemPlace(4);
    await deleteItem(4);
    seed([{ _id: 4, name: 'Someone else' }, stored[0]]);
    const before = storedText();
    await expect(putItemBack(place!)).rejects.toBeInstanceOf(UndoRefused);
    await expect(putItemBack(place!)).rejects.toThrow('Item already exists');
    expect(storedText()).toBe(before);
  });

  it('fails with the storage message when storage is full, and loses nothing', async () => {
    seed();
    const place = await findItemPlace(4);
    await deleteItem(4);
    const afterDelete = storedText();
    const refusal = refuseLibraryWrites();
    await expect(putItemBack(place!)).rejects.toThrow('The storage quota has been exceeded.');
    expect(storedText()).toBe(afterDelete);
    refusal.mockRestore();
    await putItemBack(place!);
    expect(storedLibrary().items).toEqual(stored);
  });
});

describe('taking a restore back', () => {
  // What a restore does to the stored text: replaces it whole.
  const replaceLibrary = (items: unknown[]) => storeLibrary({ ...freshLibrary(), items });

  // Texts no save of this page would write: indentation, escapes, an unreadable one.
  const earlierTexts = [
    JSON.stringify({ ...freshLibrary(), items: stored }, null, 2),
    '{"counters":{"item":1,"tag":0},"items":[{"_id":1,"name":"\\u6c99\\u4e18"}],"tags":[],"types":[],"meta":{"defaultsSeeded":true}}',
    '{"not json',
  ];

  it.each(earlierTexts)('writes back the earlier text byte for byte: %j', async (earlier) => {
    storeLibrary(earlier);
    const previous = await readLibraryText();
    replaceLibrary([{ _id: 1, name: 'Backup' }]);
    const restored = await readLibraryText();
    await putLibraryTextBack(previous!, restored!);
    expect(storedText()).toBe(earlier);
  });

  it('refuses when the library changed after the restore, and keeps the change', async () => {
    seed();
    const previous = await readLibraryText();
    replaceLibrary([]);
    const restored = await readLibraryText();
    await createItem({ name: 'Added after' });
    const changed = storedText();
    await expect(putLibraryTextBack(previous!, restored!)).rejects.toBeInstanceOf(UndoRefused);
    expect(storedText()).toBe(changed);
  });

  it('fails with the storage message when storage is full, and loses nothing', async () => {
    seed();
    const previous = await readLibraryText();
    replaceLibrary([]);
    const restored = await readLibraryText();
    const refusal = refuseLibraryWrites();
    await expect(putLibraryTextBack(previous!, restored!)).rejects.toThrow(
      'The storage quota has been exceeded.',
    );
    expect(storedText()).toBe(restored);
    refusal.mockRestore();
    await putLibraryTextBack(previous!, restored!);
    expect(storedText()).toBe(previous);
  });
});
