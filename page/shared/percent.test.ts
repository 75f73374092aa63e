import { describe, expect, it } from 'vitest';
import { toPercent } from './percent';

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
