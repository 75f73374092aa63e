import { afterEach, describe, expect, it } from 'vitest';
import {
  formatDate,
  formatPrice,
  tagRefName,
  toNumber,
  toPercent,
  typeLabel,
} from './displayRules';
import { formatTemplate } from './formatTemplate';

describe('toNumber', () => {
  it.each([
    [5, 5],
    ['  12.5 ', 12.5],
    ['\u3000-4e2\n', -400],
    ['0x1F', 31],
    ['', 0],
    ['   ', 0],
    [null, 0],
    [false, 0],
    [true, 1],
    [undefined, -1],
    ['abc', -1],
    ['12abc', -1],
    ['Infinity', -1],
    [Number.NaN, -1],
    [{}, -1],
  ])('%j reads as %d (fallback -1)', (value, expected) => {
    expect(toNumber(value, -1)).toBe(expected);
  });

  it('falls back to 0 by default', () => {
    expect(toNumber('n/a')).toBe(0);
  });
});

describe('toPercent', () => {
  it.each([
    [150, 100],
    [-5, 0],
    [33.5, 33.5],
    ['50', 50],
    ['many', 0],
    [undefined, 0],
  ])('%j gives %d', (value, expected) => {
    expect(toPercent(value)).toBe(expected);
  });
});

describe('typeLabel and tagRefName', () => {
  it.each([
    ['书籍', 'zh', '书籍'],
    [' a ', 'en', ' a '],
    ['  ', 'zh', '所有类型'],
    ['', 'en', 'All Types'],
    [undefined, 'en', 'All Types'],
    [7, 'zh', '所有类型'],
  ] as const)('typeLabel(%j, %s) is %j', (type, language, expected) => {
    expect(typeLabel(type, language)).toBe(expected);
  });

  it.each([
    ['plain', 'plain'],
    [{ _id: 1, name: 'Sci-fi' }, 'Sci-fi'],
    [{ _id: 2, name: '' }, ''],
    [{ _id: 3 }, ''],
    [null, ''],
    [42, ''],
  ])('tagRefName(%j) is %j', (tag, expected) => {
    expect(tagRefName(tag)).toBe(expected);
  });
});

describe('formatPrice', () => {
  it.each([
    [undefined, 'zh', '-'],
    [null, 'en', '-'],
    ['', 'zh', '-'],
    ['about ten', 'en', 'about ten'],
    ['Infinity', 'en', 'Infinity'],
    [0, 'zh', '¥0.00'],
    [1234.5, 'zh', '¥1,234.50'],
    [1234.5, 'en', '$1,234.50'],
    [' 12 ', 'en', '$12.00'],
    [-3.456, 'en', '-$3.46'],
  ] as const)('%j in %s shows %j', (price, language, expected) => {
    expect(formatPrice(price, language)).toBe(expected);
  });
});

describe('formatDate', () => {
  const originalZone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = originalZone;
  });

  it.each([
    [undefined, 'zh', '-'],
    ['', 'en', '-'],
    ['not a date', 'zh', '-'],
    [null, 'zh', '-'],
    ['2024-05-01T00:00:00.000Z', 'zh', '2024/5/1'],
    ['2024-05-01T00:00:00.000Z', 'en', '5/1/2024'],
    ['2024-12-31T23:59:59.999Z', 'en', '12/31/2024'],
  ] as const)('%j in %s shows %j', (date, language, expected) => {
    expect(formatDate(date, language)).toBe(expected);
  });

  it.each(['America/Los_Angeles', 'Asia/Tokyo'])('names the stored UTC day in %s', (zone) => {
    process.env.TZ = zone;
    expect(formatDate('2024-05-01T00:00:00.000Z', 'zh')).toBe('2024/5/1');
  });
});

describe('formatTemplate', () => {
  it.each([
    ['共 {count} 条', { count: 3 }, '共 3 条'],
    ['{count} total', { count: 0 }, '0 total'],
    ['{a} and {a}, {b}', { a: 1, b: 'x' }, '1 and 1, x'],
    ['no placeholders', { count: 9 }, 'no placeholders'],
    ['{missing}', {}, '{missing}'],
    ['{a}', { a: '$& {b}', b: 2 }, '$& 2'],
  ])('%j with %j gives %j', (text, values, expected) => {
    expect(formatTemplate(text, values)).toBe(expected);
  });
});
