import { afterEach, describe, expect, it } from 'vitest';
import { formatDate, formatPrice, tagRefName, typeLabel } from './displayRules';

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
    ['+010000-05-01T00:00:00.000Z', 'en', '5/1/10000'],
  ] as const)('%j in %s shows %j', (date, language, expected) => {
    expect(formatDate(date, language)).toBe(expected);
  });

  it.each(['America/Los_Angeles', 'Asia/Tokyo'])('names the stored UTC day in %s', (zone) => {
    process.env.TZ = zone;
    expect(formatDate('2024-05-01T00:00:00.000Z', 'zh')).toBe('2024/5/1');
  });
});
