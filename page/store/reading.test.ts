import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { createItem } from './items';
import { freshLibrary } from './library';
import { listItems, listTags, listTypes } from './reading';
import { defaultTypes } from './libraryDocument';
import { storedLibrary, storeLibrary, watchLibraryWrites } from '../tests/support/testStorage';

beforeEach(() => {
  localStorage.clear();
});

afterEach(() => {
  vi.restoreAllMocks();
});

it('lists stored records in stored order as copies', async () => {
  const tags = [{ _id: 1, name: 'a', parent: null, createdAt: 'c', updatedAt: 'c' }];
  storeLibrary({ ...freshLibrary(), items: [{ _id: 2 }, { _id: 1 }], tags, types: ['b', 'a'] });

  const items = await listItems();
  expect(items).toEqual([{ _id: 2 }, { _id: 1 }]);
  expect(await listTags()).toEqual(tags);
  expect(await listTypes()).toEqual(['b', 'a']);

  items[0]._id = 99;
  expect(await listItems()).toEqual([{ _id: 2 }, { _id: 1 }]);
});

it('writes the fresh document once when the first start lists items and types together', async () => {
  const writes = watchLibraryWrites();
  const [items, types] = await Promise.all([listItems(), listTypes()]);
  expect(items).toEqual([]);
  expect(types).toEqual(defaultTypes);
  expect(writes()).toBe(1);
});

it('lists an empty array for records stored as something else', async () => {
  storeLibrary({ ...freshLibrary(), items: 5, tags: 'x' });
  expect(await listItems()).toEqual([]);
  expect(await listTags()).toEqual([]);
});

it('never lets changes started together hand out the same id', async () => {
  await Promise.all([createItem({ name: 'a' }), listItems(), createItem({ name: 'b' })]);
  expect(storedLibrary().items).toMatchObject([
    { _id: 2, name: 'b' },
    { _id: 1, name: 'a' },
  ]);
});
