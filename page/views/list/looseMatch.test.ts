import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { pinyinLibrary, pinyinQueries } from '../../../tests/lib/pinyinSearch.mjs';
import type { Item } from '../../store';
import { looseSearchFields, visibleItems, type ListSettings } from './listDerivations';
import { looseMatcher } from './looseMatch';

const items = pinyinLibrary.items as Item[];

const shown = (searchText: string, on: boolean, library: readonly Item[] = items) => {
  const settings: ListSettings = {
    searchText,
    typeFilter: '',
    sortKey: 'createdAt',
    language: 'zh',
  };
  if (on) settings.looseMatch = looseMatcher(looseSearchFields).matchFor;
  return visibleItems(library, settings).map((item) => item.name);
};

describe('the search with pinyin', () => {
  it.each(pinyinQueries)('%j shows %j with the option on and %j off', (query, on, off) => {
    expect(shown(query, true)).toEqual(on);
    expect(shown(query, false)).toEqual(off);
  });

  it("makes an item's keys again once it changes, and no more often", () => {
    const seen: string[] = [];
    const matcher = looseMatcher((item: Item) => {
      seen.push(String(item.name));
      return looseSearchFields(item);
    });
    const book: Item = { name: '红楼梦' };
    matcher.prepare([book]);
    expect(matcher.matchFor('hlm')(book)).toBe(true);
    const renamed = { ...book, name: '西游记' };
    expect(matcher.matchFor('xyj')(renamed)).toBe(true);
    expect(matcher.matchFor('hlm')(renamed)).toBe(false);
    expect(seen).toEqual(['红楼梦', '西游记']);
  });

  it('keeps every item the plain search keeps', () => {
    const text = fc.string({
      unit: fc.constantFrom(...'a Zé1２Ａ红樓重行长 绿\u3000𠀀'.split('')),
      maxLength: 8,
    });
    const item = fc.record({
      name: text,
      brand: text,
      author: text,
      tags: fc.array(fc.oneof(text, fc.record({ name: text }))),
    });
    fc.assert(
      fc.property(fc.array(item, { maxLength: 6 }), text, (library, query) => {
        const plain = shown(query, false, library as Item[]);
        const loose = new Set(shown(query, true, library as Item[]));
        expect(plain.every((name) => loose.has(name))).toBe(true);
      }),
    );
  });
});
