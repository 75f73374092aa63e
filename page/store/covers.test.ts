import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceCovers } from './covers';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
  watchLibraryWrites,
} from '../tests/support/testStorage';

const read = '2025-03-07T09:05:02.481Z';
const replacedAt = '2025-03-08T10:00:00.000Z';

const library = {
  counters: { item: 3, tag: 0 },
  items: [
    { _id: 3, name: 'C', image: 'data:image/jpeg;base64,CCCC', notes: 'kept', updatedAt: read },
    { _id: 2, name: 'B', image: 'data:image/jpeg;base64,BBBB', updatedAt: read },
    { _id: 1, name: 'A', image: 'data:image/svg+xml,%3Csvg%3E', updatedAt: read },
  ],
  tags: [],
  types: ['其他'],
  meta: { defaultsSeeded: true },
};

beforeEach(() => {
  localStorage.clear();
  storeLibrary(library);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('replaceCovers', () => {
  it('replaces every cover still as it was read, in one save, and skips one changed meanwhile', async () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(replacedAt);
    // Another window gave item 2 a new cover after this one read it.
    storeLibrary({
      ...library,
      items: [
        library.items[0],
        { ...library.items[1], image: 'data:image/jpeg;base64,NEW' },
        library.items[2],
      ],
    });
    const writes = watchLibraryWrites();
    const result = await replaceCovers([
      { id: 3, from: 'data:image/jpeg;base64,CCCC', to: 'data:image/jpeg;base64,c' },
      { id: 2, from: 'data:image/jpeg;base64,BBBB', to: 'data:image/jpeg;base64,b' },
      { id: 9, from: 'gone', to: 'x' },
    ]);
    expect(result).toEqual({ replaced: 1, skipped: 2 });
    expect(writes()).toBe(1);
    const items = storedLibrary().items as { image: string; notes?: string; updatedAt: string }[];
    expect(items.map((item) => [item.image, item.updatedAt])).toEqual([
      ['data:image/jpeg;base64,c', replacedAt],
      ['data:image/jpeg;base64,NEW', read],
      ['data:image/svg+xml,%3Csvg%3E', read],
    ]);
    expect(items[0].notes).toBe('kept');
  });

  it('a refused save fails with the storage’s message and leaves the library as it was', async () => {
    const before = storedText();
    refuseLibraryWrites('The quota has been exceeded.');
    await expect(
      replaceCovers([
        { id: 3, from: 'data:image/jpeg;base64,CCCC', to: 'data:image/jpeg;base64,c' },
      ]),
    ).rejects.toThrow('The quota has been exceeded.');
    vi.restoreAllMocks();
    expect(storedText()).toBe(before);
  });

  it('writes nothing when nothing is left to replace', async () => {
    const writes = watchLibraryWrites();
    expect(await replaceCovers([])).toEqual({ replaced: 0, skipped: 0 });
    expect(writes()).toBe(0);
  });
});
