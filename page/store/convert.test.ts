import { describe, expect, it } from 'vitest';
import { toNumberValue, trimText } from './convert';

// Every character the library's trimming rule names, and a few it does not.
const trimmedCharacters = [
  '\t',
  '\n',
  '\v',
  '\f',
  '\r',
  ' ',
  '\u00a0',
  '\u1680',
  ...Array.from({ length: 11 }, (_, offset) => String.fromCharCode(0x2000 + offset)),
  '\u2028',
  '\u2029',
  '\u202f',
  '\u205f',
  '\u3000',
  '\ufeff',
];

describe('trimText', () => {
  it('removes exactly the listed white-space and line-break characters at both ends', () => {
    const removed: string[] = [];
    for (let code = 0; code <= 0xffff; code += 1) {
      const character = String.fromCharCode(code);
      if (trimText(`${character}a${character}`) === 'a') removed.push(character);
    }
    expect(removed).toEqual(trimmedCharacters);
  });

  it.each(['\u180e', '\u200b', '\u0085'])('keeps %j', (character) => {
    expect(trimText(`${character}a`)).toBe(`${character}a`);
  });
});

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
