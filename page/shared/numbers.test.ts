import { describe, expect, it } from 'vitest';
import { toNumber, toNumberValue } from './numbers';

describe('toNumberValue', () => {
  it.each([
    { value: 12.5, expected: 12.5 },
    { value: ' \u3000-1.5e2\n', expected: -150 },
    { value: '+.5', expected: 0.5 },
    { value: '5.', expected: 5 },
    { value: '', expected: 0 },
    { value: ' \u00a0', expected: 0 },
    { value: 'Infinity', expected: Infinity },
    { value: '-Infinity', expected: -Infinity },
    { value: '0x1F', expected: 31 },
    { value: '0o17', expected: 15 },
    { value: '0b101', expected: 5 },
    { value: '-0x1F', expected: NaN },
    { value: 'infinity', expected: NaN },
    { value: '1e', expected: NaN },
    { value: '1_000', expected: NaN },
    { value: '12px', expected: NaN },
    { value: '\u180e1', expected: NaN },
    { value: true, expected: 1 },
    { value: false, expected: 0 },
    { value: null, expected: 0 },
    { value: undefined, expected: NaN },
    { value: Symbol('s'), expected: NaN },
    { value: { toString: () => '7' }, expected: 7 },
  ])('reads $value as $expected', ({ value, expected }) => {
    expect(toNumberValue(value)).toBe(expected);
  });
});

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
