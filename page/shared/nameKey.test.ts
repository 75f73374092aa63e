import { describe, expect, it } from 'vitest';
import { nameKey } from './nameKey';

describe('nameKey', () => {
  it.each([
    ['  Dune ', 'dune'],
    ['DUNE', 'dune'],
    ['Ｄｕｎｅ', 'dune'],
    ['Ｋｉｎｄｌｅ　Ｐａｐｅｒｗｈｉｔｅ', 'kindle paperwhite'],
    ['Kindle \t\n  Paperwhite', 'kindle paperwhite'],
    ['\u3000三体\u00a0Ⅱ\uFEFF', '三体 ⅱ'],
    ['ＭａｃＢｏｏｋ　Ａｉｒ　Ｍ２！', 'macbook air m2!'],
    ['沙丘', '沙丘'],
    [' \u3000 ', ''],
  ])('%j reads as %j', (name, key) => {
    expect(nameKey(name)).toBe(key);
  });
});
