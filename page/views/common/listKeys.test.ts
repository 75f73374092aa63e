import { describe, expect, it } from 'vitest';
import { keysFrom, tagRefId } from './listKeys';

const same = (text: string) => text;

describe('keysFrom', () => {
  it.each([
    ['distinct ids', ['7', '3', '9'], ['1:7', '1:3', '1:9']],
    ['a repeated id', ['7', '7', '3', '7'], ['1:7', '2:7', '1:3', '3:7']],
    ['ids that look like keys', ['1:7', '7', '7'], ['1:1:7', '1:7', '2:7']],
    ['no entries', [], []],
  ])('gives every entry its own key for %s', (_, ids, keys) => {
    const given = keysFrom(ids, same);
    expect(given).toEqual(keys);
    expect(new Set(given).size).toBe(ids.length);
  });

  it('keeps the keys of the later entries when an earlier one goes away', () => {
    const before = keysFrom(['1', '2', '3'], same);
    expect(keysFrom(['1', '3'], same)).toEqual([before[0], before[2]]);
  });
});

describe('tagRefId', () => {
  it.each([
    [{ _id: 3, name: 'red' }, 'id 3'],
    [{ _id: 3, name: 'blue' }, 'id 3'],
    [{ _id: null, name: 'red' }, 'name red'],
    [{ name: 'id 3' }, 'name id 3'],
    ['red', 'name red'],
    [7, 'name '],
    [null, 'name '],
  ])('knows %j as %j', (tag, id) => {
    expect(tagRefId(tag)).toBe(id);
  });
});
