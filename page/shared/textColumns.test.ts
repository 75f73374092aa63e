import { describe, expect, it } from 'vitest';
import { textColumn } from './textColumns';

const table = { zh: '中文', en: 'English' };

describe('textColumn', () => {
  it.each([
    ['zh', 'en', '中文'],
    ['en', 'zh', 'English'],
    ['fr', 'zh', '中文'],
    ['fr', 'en', 'English'],
    ['', 'zh', '中文'],
    ['toString', 'en', 'English'],
    [undefined, 'zh', '中文'],
  ])('reads %j with the fallback %j as %j', (language, fallback, texts) => {
    expect(textColumn(table, language as 'zh', fallback as 'zh' | 'en')).toBe(texts);
  });
});
