import { describe, expect, it } from 'vitest';
import { asText, isRecord, recordsOf, textsOf } from './records';

// Members whose conversion to text fails, as a parsed backup can hold them.
const unconvertible = JSON.parse('{"toString":5,"valueOf":null}') as unknown;

describe('reading stored records', () => {
  it.each([
    [undefined, ''],
    [null, ''],
    ['', ''],
    ['Dune', 'Dune'],
    [42, '42'],
    [false, 'false'],
    [[1, 2], '1,2'],
    [{ a: 1 }, '[object Object]'],
    [unconvertible, ''],
    [[unconvertible], ''],
  ])('reads %j as the text %j', (value, text) => {
    expect(asText(value)).toBe(text);
  });

  it('keeps the records of a list and drops every other entry', () => {
    const good = { _id: 1 };
    expect(recordsOf([null, 7, 'text', [good], good, unconvertible, true])).toEqual([
      good,
      unconvertible,
    ]);
    expect(recordsOf({ 0: good, length: 1 })).toEqual([]);
    expect(recordsOf(null)).toEqual([]);
    expect([good, [], null, 'x'].map(isRecord)).toEqual([true, false, false, false]);
  });

  it('keeps the texts of a list and drops every other entry', () => {
    expect(textsOf(['书籍', null, 3, ['其他'], unconvertible, '', 'Games'])).toEqual([
      '书籍',
      '',
      'Games',
    ]);
    expect(textsOf('书籍')).toEqual([]);
  });
});
