import { describe, expect, it } from 'vitest';
import type { HistoryEntry } from './charts/progressChart';
import { dayMs, progressPace, type Pace } from './progressPace';

const now = Date.parse('2027-01-01T12:00:00.000Z');
const daysAgo = (days: number) => new Date(now - days * dayMs).toISOString();
// Restored histories may hold any value where the percentage belongs.
const entry = (days: number, progress: unknown) =>
  ({ timestamp: daysAgo(days), progress }) as HistoryEntry;

describe('progressPace', () => {
  const cases: { name: string; history: HistoryEntry[]; pace: Pace }[] = [
    { name: 'no history', history: [], pace: { kind: 'notEnough' } },
    { name: 'one entry', history: [entry(3, 20)], pace: { kind: 'notEnough' } },
    {
      name: 'one readable entry among unreadable timestamps',
      history: [{ timestamp: 'yesterday', progress: 5 }, {}, entry(2, 30), { progress: 9 }],
      pace: { kind: 'notEnough' },
    },
    {
      name: 'entries without a numeric percentage',
      history: [entry(4, '10'), entry(2, null), entry(1, 40)],
      pace: { kind: 'notEnough' },
    },
    {
      name: 'steady reading inside the window',
      history: [entry(10, 0), entry(5, 10), entry(0, 20)],
      pace: { kind: 'moving', pointsPerDay: 2, finish: now + 40 * dayMs },
    },
    {
      name: 'history older than the window: only the last 30 days count',
      history: [entry(90, 0), entry(40, 40), entry(0, 70)],
      pace: { kind: 'moving', pointsPerDay: 1, finish: now + 30 * dayMs },
    },
    {
      name: 'recorded order does not matter, instants do',
      history: [entry(0, 20), entry(10, 0), entry(5, 10)],
      pace: { kind: 'moving', pointsPerDay: 2, finish: now + 40 * dayMs },
    },
    {
      name: 'equal timestamps count as at least a day',
      history: [entry(0, 10), entry(0, 30)],
      pace: { kind: 'moving', pointsPerDay: 20, finish: now + 3.5 * dayMs },
    },
    {
      name: 'values going down give a negative pace and no date',
      history: [entry(10, 60), entry(0, 40)],
      pace: { kind: 'moving', pointsPerDay: -2 },
    },
    {
      name: '100 % reached: a pace, nothing left to project',
      history: [entry(20, 60), entry(0, 100)],
      pace: { kind: 'moving', pointsPerDay: 2 },
    },
    {
      name: '100 % reached long ago is not a stall',
      history: [entry(80, 50), entry(60, 100)],
      pace: { kind: 'moving', pointsPerDay: 0 },
    },
    {
      name: 'future timestamps are left out',
      history: [entry(10, 0), entry(0, 20), entry(-5, 90)],
      pace: { kind: 'moving', pointsPerDay: 2, finish: now + 40 * dayMs },
    },
    {
      name: 'values beyond 0..100 are limited',
      history: [entry(10, -20), entry(0, 150)],
      pace: { kind: 'moving', pointsPerDay: 10 },
    },
    {
      name: 'last change exactly 30 days ago',
      history: [entry(45, 10), entry(30, 25)],
      pace: { kind: 'stalled', days: 30 },
    },
    {
      name: 'repeated values do not count as a change',
      history: [entry(50, 10), entry(40, 25), entry(5, 25)],
      pace: { kind: 'stalled', days: 40 },
    },
    {
      name: 'a change 29 days ago is no stall',
      history: [entry(60, 10), entry(29.5, 25)],
      pace: { kind: 'moving', pointsPerDay: 0.5, finish: now + 150 * dayMs },
    },
  ];

  it.each(cases)('$name', ({ history, pace }) => {
    const found = progressPace(history, now);
    expect(found.kind).toBe(pace.kind);
    if (found.kind === 'moving' && pace.kind === 'moving') {
      expect(found.pointsPerDay).toBeCloseTo(pace.pointsPerDay, 9);
      if (pace.finish === undefined) expect(found.finish).toBeUndefined();
      else expect(found.finish).toBeCloseTo(pace.finish, -1);
    } else {
      expect(found).toEqual(pace);
    }
  });

  it('promises no date beyond what a date can hold', () => {
    const crawl = [entry(30, 0), { timestamp: daysAgo(0), progress: 1e-12 }];
    expect(progressPace(crawl, now)).toEqual({ kind: 'moving', pointsPerDay: 1e-12 / 30 });
  });
});
