import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshLibrary } from './library';
import { saveLibrary } from './persistence';
import {
  legacySheetMappingsKey,
  migrateSheetMappings,
  readSheetMapping,
  sheetMappingsBudget,
  sheetMappingsKey,
  storeSheetMapping,
} from './sheetMappings';
import { webKitAccounting } from './storageAccounting';
import { libraryName } from './storageBackend';
import { storedText, storeLibrary } from '../tests/support/testStorage';

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
});

function storedKeys(): string[] {
  const entries = JSON.parse(localStorage.getItem(sheetMappingsKey) ?? '[]') as [string][];
  return entries.map(([key]) => key);
}

const latin = (length: number) => 'a'.repeat(length);
const chinese = (length: number) => '表'.repeat(length);
const keys = (from: number, to: number) =>
  Array.from({ length: to - from + 1 }, (_, index) => `h${from + index}`);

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

  // Each case stores its values in order, keyed h1, h2, …; the memory keeps the newest that fit
  // in 16 KB as WebKit charges them, a text with any Chinese in it at two bytes a unit.
  it.each([
    { name: 'small mappings', values: Array(8).fill('x'), kept: keys(1, 8) },
    {
      name: 'mappings of 3,000 Latin characters',
      values: Array(8).fill(latin(3000)),
      kept: keys(4, 8),
    },
    { name: 'of 2,000 Chinese ones', values: Array(8).fill(chinese(2000)), kept: keys(5, 8) },
    {
      name: 'Latin ones after a Chinese one, until it is dropped',
      values: [chinese(10), ...Array(5).fill(latin(3000))],
      kept: keys(2, 6),
    },
    {
      name: 'a newest one too large on its own, which is not kept',
      values: ['x', 'y', latin(sheetMappingsBudget)],
      kept: keys(1, 2),
    },
  ])('stay within their budget: $name', ({ values, kept }) => {
    values.forEach((value, index) => storeSheetMapping(`h${index + 1}`, value));
    expect(storedKeys()).toEqual(kept);
    const text = localStorage.getItem(sheetMappingsKey) ?? '';
    expect(
      webKitAccounting.cost(sheetMappingsKey) + webKitAccounting.cost(text),
    ).toBeLessThanOrEqual(sheetMappingsBudget);
  });

  it('never fail the caller, and keep what they held, when the storage refuses', () => {
    storeSheetMapping('a', 1);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    });
    expect(() => storeSheetMapping('b', 2)).not.toThrow();
    expect(readSheetMapping('a')).toBe(1);
    expect(readSheetMapping('b')).toBeUndefined();
  });

  it('move the first shape over once, converted, older than what is already here', () => {
    storeSheetMapping('new', 'kept');
    localStorage.setItem(
      legacySheetMappingsKey,
      JSON.stringify([
        ['old', 1],
        ['dropped', 2],
        ['new', 3],
      ]),
    );
    const convert = vi.fn(([key, value]: [string, unknown]) =>
      key === 'dropped' ? undefined : ([`${key}!`, value] as [string, unknown]),
    );
    migrateSheetMappings(convert);
    migrateSheetMappings(convert);
    expect(convert).toHaveBeenCalledTimes(3);
    expect(localStorage.getItem(legacySheetMappingsKey)).toBeNull();
    expect(JSON.parse(localStorage.getItem(sheetMappingsKey) ?? '')).toEqual([
      ['old!', 1],
      ['new!', 3],
      ['new', 'kept'],
    ]);
  });

  it('give their room, in either shape, to a library save that would not fit otherwise', async () => {
    storeLibrary(freshLibrary());
    storeSheetMapping('a', 1);
    localStorage.setItem(legacySheetMappingsKey, '[]');
    const { setItem } = Storage.prototype;
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(function (
      this: Storage,
      key: string,
      value: string,
    ) {
      const memoryHeld = [sheetMappingsKey, legacySheetMappingsKey].some(
        (held) => localStorage.getItem(held) !== null,
      );
      if (key === libraryName && memoryHeld) {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      }
      setItem.call(this, key, value);
    });
    const changed = { ...freshLibrary(), types: ['only'] };
    await saveLibrary(changed);
    expect(JSON.parse(storedText() ?? '')).toEqual(changed);
    expect(localStorage.getItem(sheetMappingsKey)).toBeNull();
    expect(localStorage.getItem(legacySheetMappingsKey)).toBeNull();
  });
});
