import { describe, expect, it } from 'vitest';
import { trimText } from './convert';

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
