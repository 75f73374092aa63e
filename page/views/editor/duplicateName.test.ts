import { describe, expect, it } from 'vitest';
import type { Item } from '../../store/libraryDocument';
import { duplicateOf, nameIndex } from './duplicateName';

describe('duplicateOf', () => {
  const items = [
    { _id: 3, name: '沙丘', type: '书籍' },
    { _id: 2, name: 'Dune', type: '书籍' },
    { _id: 1, name: 'dune', type: '其他' },
    { _id: 4, name: 42, type: '其他' },
    null,
  ] as unknown as Item[];

  it('finds the first item of the same name and ignores damaged records', () => {
    const index = nameIndex(items);
    expect(duplicateOf(index, ' ＤＵＮＥ ')?._id).toBe(2);
    expect(duplicateOf(index, '沙丘')?._id).toBe(3);
    expect(duplicateOf(index, '42')).toBeUndefined();
    expect(duplicateOf(index, '沙丘 2')).toBeUndefined();
    expect(duplicateOf(index, '   ')).toBeUndefined();
  });

  it('leaves out the item being edited, not its namesakes', () => {
    const index = nameIndex(items, 2);
    expect(duplicateOf(index, 'Dune')?._id).toBe(1);
    expect(duplicateOf(nameIndex(items, 3), '沙丘')).toBeUndefined();
  });

  it('answers a keystroke in a library of 5,000 items with one lookup', () => {
    const many = Array.from({ length: 5000 }, (_, id) => ({ _id: id, name: `Item ${id}` }));
    const index = nameIndex(many as Item[]);
    expect(index.size).toBe(5000);
    expect(duplicateOf(index, 'ＩＴＥＭ　４９９９')?._id).toBe(4999);
  });
});
