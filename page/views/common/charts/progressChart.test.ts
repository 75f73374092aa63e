import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { chartPoints, formatDateTime, historyOf, newestFirst, oldestFirst } from './progressChart';

describe('chartPoints', () => {
  const entries = (...values: unknown[]) => values.map((progress) => ({ progress }) as never);

  it.each([
    [[10, 33, 50], '20,174 400,137.2 780,110'],
    [[0, 100], '20,190 780,30'],
    [[0, 0, 0, 100], '20,190 273.3333333333333,190 526.6666666666666,190 780,30'],
    [[42.7, '150', 'x'], '20,122.8 400,30 780,190'],
  ])('%j gives %s', (values, expected) => {
    expect(chartPoints(entries(...values))).toBe(expected);
  });
});

describe('history order', () => {
  const history = [
    { timestamp: '2026-02-03T00:00:00.000Z', progress: 30, notes: 'b' },
    { timestamp: 'not a date', progress: 1, notes: 'x' },
    { timestamp: '2026-02-01T00:00:00.000Z', progress: 10, notes: 'a' },
    { timestamp: '2026-02-03T00:00:00.000Z', progress: 31, notes: 'c' },
    { timestamp: '', progress: 2, notes: 'y' },
    { progress: 3, notes: 'z' },
  ];
  const notesOf = (entries: { notes?: string }[]) => entries.map((entry) => entry.notes).join('');

  it('lists newest first and charts oldest first, ties in stored order, unreadable last', () => {
    expect(notesOf(newestFirst(history))).toBe('bcaxyz');
    expect(notesOf(oldestFirst(history))).toBe('abcxyz');
  });

  it('leaves the history itself in stored order', () => {
    const before = [...history];
    newestFirst(history);
    oldestFirst(history);
    expect(history).toEqual(before);
  });

  it('reads a restored history defensively', () => {
    expect(historyOf(undefined)).toEqual([]);
    expect(historyOf('text')).toEqual([]);
    expect(historyOf([null, 5, 'text', [1], { progress: 4 }])).toEqual([{ progress: 4 }]);
  });
});

describe('formatDateTime', () => {
  beforeEach(() => {
    vi.stubEnv('TZ', 'Asia/Shanghai');
  });
  afterEach(() => {
    vi.unstubAllEnvs();
  });

  it.each([
    ['2026-02-19T06:05:00.000Z', 'zh', '2026/02/19 14:05'],
    ['2026-02-19T06:05:00.000Z', 'en', '02/19/2026, 02:05 PM'],
    ['2026-02-19T16:30:00.000Z', 'zh', '2026/02/20 00:30'],
    ['2026-02-19T16:30:00.000Z', 'en', '02/20/2026, 12:30 AM'],
    ['2026-02-19T06:05:00.000Z', 'fr', '02/19/2026, 02:05 PM'],
    ['', 'zh', '-'],
    [undefined, 'en', '-'],
    ['soon', 'zh', '-'],
  ])('%s in %s reads %s', (timestamp, language, expected) => {
    expect(formatDateTime(timestamp, language)).toBe(expected);
  });
});
