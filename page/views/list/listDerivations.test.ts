import { describe, expect, it } from 'vitest';
import type { Item, TagRef } from '../../store/libraryDocument';
import { filterTypes, inUseTypes, visibleItems, type ListSettings } from './listDerivations';

const settings = (changes: Partial<ListSettings> = {}): ListSettings => ({
  searchText: '',
  typeFilter: '',
  sortKey: 'createdAt',
  language: 'zh',
  ...changes,
});

const names = (items: Item[]) => items.map((item) => item.name);

describe('filterTypes and inUseTypes', () => {
  const items: Item[] = [
    { type: 'X' },
    { type: '书籍' },
    { type: '  ' },
    {},
    { type: 5 as unknown as string },
    { type: ' X' },
    { type: 'X' },
    { type: '' },
  ];

  it('offers stored types first, then item types untrimmed, each once', () => {
    expect(filterTypes(['书籍', '其他'], items)).toEqual(['书籍', '其他', 'X', ' X']);
  });

  it('counts every non-empty type text as in use, blanks included', () => {
    expect([...inUseTypes(items)].sort()).toEqual(['  ', ' X', 'X', '书籍'].sort());
  });
});

describe('visibleItems search and type filter', () => {
  const items: Item[] = [
    { name: 'Walkman', brand: 'Sony', type: '电子产品' },
    {
      name: 'Dune',
      author: 'Frank Herbert',
      type: '书籍',
      tags: [{ _id: 1, name: 'sci' }, 'fiction' as unknown as TagRef],
    },
    { name: 'École notebook', type: '书籍', tags: 'not a list' as unknown as Item['tags'] },
    { name: 'Camera', brand: 'Sony Alpha', type: '电子产品 ' },
    {
      brand: 'Lego',
      tags: [{ _id: 2 } as TagRef],
    },
  ];

  it.each([
    ['  SONY  ', '', ['Walkman', 'Camera']],
    ['   ', '', ['Walkman', 'Dune', 'École notebook', 'Camera', undefined]],
    ['herbert', '', ['Dune']],
    ['sci fic', '', ['Dune']],
    ['école', '', ['École notebook']],
    ['lego', '', [undefined]],
    ['not a', '', []],
    ['sony', '电子产品', ['Walkman']],
    ['', '书籍', ['Dune', 'École notebook']],
    ['', '电子产品 ', ['Camera']],
    ['', '电子', []],
  ])('search %j with type filter %j shows %j', (searchText, typeFilter, expected) => {
    expect(names(visibleItems(items, settings({ searchText, typeFilter })))).toEqual(expected);
  });
});

describe('visibleItems sorting', () => {
  const day = (date: string) => `${date}T00:00:00.000Z`;
  const items: Item[] = [
    { name: '张三', createdAt: day('2024-01-02'), purchaseDate: null, price: 5, progress: 10 },
    { name: '', createdAt: 'garbage', purchaseDate: day('2023-05-01'), price: 0 },
    { name: '阿姨', createdAt: day('2024-03-01'), price: '12' as unknown as number, progress: 80 },
    { createdAt: day('2024-01-02'), purchaseDate: '', progress: 'x' as unknown as number },
    { name: 'apple', purchaseDate: day('2024-02-01'), price: 'lots' as unknown as number },
    { name: '北京', createdAt: day('2025-01-01'), purchaseDate: 'May 3, 2024', price: 12 },
    { name: 'Banana', createdAt: day('2023-12-31'), progress: 80 },
  ];

  it.each([
    ['createdAt', 'zh', ['北京', '阿姨', '张三', undefined, 'Banana', '', 'apple']],
    ['purchaseDate', 'zh', ['北京', 'apple', '', '张三', '阿姨', undefined, 'Banana']],
    ['price', 'zh', ['阿姨', '北京', '张三', '', undefined, 'apple', 'Banana']],
    ['progress', 'zh', ['阿姨', 'Banana', '张三', '', undefined, 'apple', '北京']],
    ['name', 'zh', ['', undefined, '阿姨', '北京', '张三', 'apple', 'Banana']],
    ['name', 'en', ['', undefined, 'apple', 'Banana', '北京', '张三', '阿姨']],
  ] as const)('by %s in %s', (sortKey, language, expected) => {
    expect(names(visibleItems(items, settings({ sortKey, language })))).toEqual(expected);
  });

  it('leaves the loaded items in their order', () => {
    const loaded = [...items];
    visibleItems(loaded, settings({ sortKey: 'name' }));
    expect(loaded).toEqual(items);
  });
});
