import { beforeEach, describe, expect, it } from 'vitest';
import { readSheetMapping, sheetMappingsKey, storeSheetMapping } from './sheetMappings';
import { libraryName } from './storageBackend';

beforeEach(() => {
  localStorage.clear();
});

describe('remembered sheet mappings', () => {
  it.each(['not json', '{"a":1}', '[["a"],[1,2],"x",null]', 'null'])(
    'read nothing from damaged stored text %j and replace it on the next write',
    (text) => {
      localStorage.setItem(sheetMappingsKey, text);
      expect(readSheetMapping('a')).toBeUndefined();
      storeSheetMapping('a', { columns: ['name'] });
      expect(readSheetMapping('a')).toEqual({ columns: ['name'] });
    },
  );

  it('keeps the 20 newest header rows, a rewritten one counting as new, apart from the library', () => {
    for (let index = 0; index < 25; index += 1) storeSheetMapping(`h${index}`, index);
    expect(readSheetMapping('h4')).toBeUndefined();
    storeSheetMapping('h5', 'again');
    storeSheetMapping('h30', 30);
    expect(readSheetMapping('h5')).toBe('again');
    expect(readSheetMapping('h6')).toBeUndefined();
    expect(readSheetMapping('h7')).toBe(7);
    expect(JSON.parse(localStorage.getItem(sheetMappingsKey) ?? '')).toHaveLength(20);
    expect(localStorage.getItem(libraryName)).toBeNull();
  });

  it('forgets a mapping given none, and removes the key with the last one', () => {
    storeSheetMapping('a', 1);
    storeSheetMapping('b', 2);
    storeSheetMapping('a', undefined);
    expect(readSheetMapping('a')).toBeUndefined();
    expect(readSheetMapping('b')).toBe(2);
    storeSheetMapping('b', undefined);
    expect(localStorage.getItem(sheetMappingsKey)).toBeNull();
  });
});
