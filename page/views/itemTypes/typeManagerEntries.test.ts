import { describe, expect, it } from 'vitest';
import { isTypeInUse, listedTypes } from './typeManagerEntries';

describe('listedTypes', () => {
  it.each([
    [
      'fresh library',
      ['书籍', '电子产品', '衣物', '收藏品', '其他'],
      ['书籍', '电子产品', '衣物', '收藏品', '其他'],
    ],
    [
      'built-in re-added at the end',
      ['电子产品', '衣物', '收藏品', '其他', '手办', '书籍'],
      ['书籍', '电子产品', '衣物', '收藏品', '其他', '手办'],
    ],
    ['built-in removed', ['其他', '书籍', '手办'], ['书籍', '其他', '手办']],
    ['repeats listed once', ['手办', '书籍', '手办', '书籍', ' 手办'], ['书籍', '手办', ' 手办']],
    ['nothing stored', [], []],
  ])('%s', (_, stored, expected) => {
    expect(listedTypes(stored)).toEqual(expected);
  });
});

describe('isTypeInUse', () => {
  const inUse = new Set(['书籍', '手办 ']);

  it.each([
    ['书籍', true],
    ['手办 ', true],
    ['手办', false],
    ['其他', false],
  ])('%j in use: %s', (type, expected) => {
    expect(isTypeInUse(type, inUse)).toBe(expected);
  });
});
