import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { insightsExpected, insightsLibrary } from '../../../tests/lib/insightsLibrary.mjs';
import { insightsFigures, type InsightsFigures } from './insightsFigures';

const now = Date.parse('2026-03-01T12:00:00.000Z');

function summary(figures: InsightsFigures) {
  return {
    count: figures.count,
    spendCents: figures.spendCents,
    priced: figures.priced,
    done: figures.done,
    inProgress: figures.inProgress,
    stalled: figures.stalled.map(({ item }) => item.name),
    byType: figures.byType.map((row) => [row.type, row.count, row.spendCents]),
    byYear: figures.byYear.map((row) => [row.year, row.count, row.spendCents]),
    byStatus: figures.byStatus.map((row) => [row.key, row.count]),
    topTags: figures.topTags.map((row) => [row.key, row.count]),
    priciest: figures.priciest.map(({ item }) => item.name),
    skipped: figures.skipped,
  };
}

describe('insightsFigures', () => {
  it('gives every known figure of the seeded library, whatever order the list shows', () => {
    const { items } = insightsLibrary(now);
    expect(summary(insightsFigures(items, now))).toEqual(insightsExpected);
    expect(summary(insightsFigures([...items].reverse(), now))).toEqual(insightsExpected);
  });

  it.each([
    ['an entry that is no record', [null, 'text', [1]], { records: 3 }, 0],
    ['a price that is no number', [{ price: 'abc' }, { price: {} }], { prices: 2 }, 2],
    ['a price too large for cents', [{ price: 1e300 }, { price: Infinity }], { prices: 2 }, 2],
    ['an unreadable date', [{ purchaseDate: 'soon' }, { purchaseDate: 42 }], { dates: 2 }, 2],
    [
      'a far date',
      [{ purchaseDate: '1850-01-01' }, { purchaseDate: '+099999-01-01T00:00:00Z' }],
      { dates: 2 },
      2,
    ],
    ['an unreadable progress', [{ progress: 'half' }, { progress: NaN }], { progress: 2 }, 2],
    [
      'a damaged history',
      [
        { progress: 50, progressHistory: 'x' },
        { progress: 50, progressHistory: [null, { timestamp: 'x' }] },
      ],
      {},
      2,
    ],
  ])('leaves out and counts %s', (_, items, skipped, count) => {
    const figures = insightsFigures(items, now);
    expect(figures.skipped).toEqual({ records: 0, prices: 0, dates: 0, progress: 0, ...skipped });
    expect(figures.count).toBe(count);
    expect(figures.spendCents).toBe(0);
    expect(figures.byYear.at(-1)).toEqual({ year: null, count, spendCents: 0 });
  });

  it('adds prices in whole cents, so 0.1 and 0.2 make 0.30', () => {
    const figures = insightsFigures([{ price: 0.1 }, { price: '0.2' }, { price: null }], now);
    expect([figures.spendCents, figures.priced]).toEqual([30, 2]);
  });

  it('keeps the five most expensive, and the ten most used tags', () => {
    const items = [3, 9, 1, 7, 5, 8, 2].map((price) => ({ name: String(price), price }));
    expect(insightsFigures(items, now).priciest.map(({ cents }) => cents)).toEqual([
      900, 800, 700, 500, 300,
    ]);
    const tagged = Array.from({ length: 12 }, (_, index) => ({
      tags: Array.from({ length: index + 1 }, (_, name) => ({ name: `t${String(name)}` })),
    }));
    const top = insightsFigures(tagged, now).topTags;
    expect(top).toHaveLength(10);
    expect(top[0]).toEqual({ key: 't0', count: 12 });
    expect(top[9]).toEqual({ key: 't9', count: 3 });
  });

  it('has by-type and by-year rows that add up to the count and the spend, for any library', () => {
    const member = fc.oneof(
      fc.constant(undefined),
      fc.constant(null),
      fc.string(),
      fc.double(),
      fc.integer(),
      fc
        .date({ noInvalidDate: false })
        .map((date) => (Number.isNaN(date.getTime()) ? 'bad' : date.toISOString())),
      fc.object(),
    );
    const item = fc.oneof(
      fc.record({ type: member, price: member, purchaseDate: member, progress: member }),
      member,
    );
    fc.assert(
      fc.property(fc.array(item, { maxLength: 30 }), (items) => {
        const figures = insightsFigures(items, now);
        const sum = (rows: { count: number; spendCents: number }[]) =>
          rows.reduce((total, row) => [total[0] + row.count, total[1] + row.spendCents], [0, 0]);
        expect(sum(figures.byType)).toEqual([figures.count, figures.spendCents]);
        expect(sum(figures.byYear)).toEqual([figures.count, figures.spendCents]);
      }),
    );
  });
});
