import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshLibrary } from './library';
import { createTag, deleteTag } from './tags';
import type { Tag } from './libraryDocument';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
} from '../tests/support/testStorage';

const instant = '2025-03-07T09:05:02.481Z';

function tag(_id: number, parent: number | null, name = `t${_id}`): Tag {
  return { _id, name, parent, createdAt: 'before', updatedAt: 'before' };
}

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ now: new Date(instant), toFake: ['Date'] });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('createTag', () => {
  it.each([
    { name: ' Sci-fi ', parent: '', stored: { name: 'Sci-fi', parent: null } },
    { name: 'a', parent: undefined, stored: { name: 'a', parent: null } },
    { name: 'a', parent: null, stored: { name: 'a', parent: null } },
    { name: 'a', parent: 0, stored: { name: 'a', parent: null } },
    { name: 'a', parent: '1', stored: { name: 'a', parent: 1 } },
    { name: 'a', parent: 4, stored: { name: 'a', parent: 4 } },
    { name: 'a', parent: 'x', stored: { name: 'a', parent: null } },
    { name: undefined, parent: '', stored: { name: '', parent: null } },
  ])('stores name $name with parent $parent', async ({ name, parent, stored }) => {
    const expected = { _id: 1, ...stored, createdAt: instant, updatedAt: instant };
    expect(await createTag(name, parent)).toEqual(expected);
    expect(storedLibrary().tags).toEqual([expected]);
  });

  it('appends tags with rising ids', async () => {
    await createTag('first');
    await createTag('second', 1);
    expect((storedLibrary().tags as Tag[]).map((entry) => [entry._id, entry.name])).toEqual([
      [1, 'first'],
      [2, 'second'],
    ]);
    expect(storedLibrary().counters).toEqual({ item: 0, tag: 2 });
  });
});

describe('deleteTag', () => {
  const item = { _id: 1, name: 'x', tags: [{ _id: 1, name: 't1' }] };

  beforeEach(() => {
    storeLibrary({
      ...freshLibrary(),
      counters: { item: 1, tag: 4 },
      items: [item],
      tags: [tag(1, null), tag(2, 1), tag(3, 2), tag(4, 1)],
    });
  });

  it('lifts direct children only and leaves item references alone', async () => {
    await deleteTag('1');
    expect(storedLibrary().tags).toEqual([tag(2, null), tag(3, 2), tag(4, null)]);
    expect(storedLibrary().items).toEqual([item]);
  });

  it.each([5, 'x', undefined])(
    'fails for id %s with "Tag not found", writing nothing',
    async (id) => {
      const before = storedText();
      await expect(deleteTag(id)).rejects.toThrow(new Error('Tag not found'));
      expect(storedText()).toBe(before);
    },
  );

  it('leaves the document as it was when the write is refused', async () => {
    const before = storedText();
    refuseLibraryWrites('Storage is full');
    await expect(createTag('new')).rejects.toThrow('Storage is full');
    await expect(deleteTag(1)).rejects.toThrow('Storage is full');
    expect(storedText()).toBe(before);
  });
});
