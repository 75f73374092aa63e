import { describe, expect, it } from 'vitest';
import { formatTemplate, formatTemplateOnce } from './template';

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

describe('formatTemplateOnce', () => {
  it('replaces only the first occurrence of each key, in key order, literally', () => {
    expect(formatTemplateOnce('{a} {b} {a}', { a: '{b}', b: 2 })).toBe('2 {b} {a}');
    expect(formatTemplateOnce('Size: {size}', { size: "$& $' $$" })).toBe("Size: $& $' $$");
    expect(formatTemplateOnce('no placeholder', { size: 'x' })).toBe('no placeholder');
  });
});
