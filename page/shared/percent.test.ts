import { describe, expect, it } from 'vitest';
import { clampProgress, parsePercent, toPercent, wholePercent } from './percent';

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

describe('clampProgress', () => {
  it.each([
    [150, 100],
    [-5, 0],
    [33.5, 33.5],
    ['50', 50],
    ['', 0],
    ['many', undefined],
    [Number.POSITIVE_INFINITY, undefined],
    [null, undefined],
    [undefined, undefined],
  ])('%j gives %j', (value, expected) => {
    expect(clampProgress(value)).toBe(expected);
  });
});

describe('wholePercent', () => {
  it.each([
    [42.7, 42],
    [100.9, 100],
    [33.5, 33],
    [-0.5, 0],
    [1e21, 100],
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
    ['150', 100],
    ['-5', 0],
    ['12abc', 12],
    ['  +7.9', 7],
    ['\u3000 64', 64],
    ['+-3', 0],
    ['abc', 0],
    ['', 0],
    [null, 0],
    [undefined, 0],
    [true, 0],
  ])('%s gives %s', (value, expected) => {
    expect(wholePercent(value)).toBe(expected);
  });
});

describe('parsePercent', () => {
  it.each([
    ['45', 45],
    ['  45.7', 45],
    ['+12abc', 12],
    ['-5', 0],
    ['250', 100],
    ['0', 0],
    ['', undefined],
    ['abc', undefined],
    ['.5', undefined],
  ])('reads %j as %j', (text, expected) => {
    expect(parsePercent(text)).toBe(expected);
  });
});
