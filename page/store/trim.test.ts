import { describe, expect, it } from 'vitest';

// The store trims names and notes with the engine's own trim, which must remove exactly the
// white-space and line-break characters the library's rule names, and no others.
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

describe("the engine's trim", () => {
  it('removes exactly the listed white-space and line-break characters at both ends', () => {
    const removed: string[] = [];
    for (let code = 0; code <= 0xffff; code += 1) {
      const character = String.fromCharCode(code);
      if (`${character}a${character}`.trim() === 'a') removed.push(character);
    }
    expect(removed).toEqual(trimmedCharacters);
  });

  it.each(['\u180e', '\u200b', '\u0085'])('keeps %j', (character) => {
    expect(`${character}a`.trim()).toBe(`${character}a`);
  });
});
