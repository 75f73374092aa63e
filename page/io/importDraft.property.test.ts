import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { parseCsvRows } from './csv';
import { toItemDraft } from './importDraft';

const memberNames = [
  'name',
  'type',
  'brand',
  'author',
  'manufacturer',
  'image',
  'status',
  'notes',
  'tags',
  'purchaseDate',
  'price',
  'progress',
  '_id',
  '__proto__',
];

// Rows as an imported JSON file gives them: any JSON value, often a record of the draft's own
// members holding any JSON value, tags often a list of names and tag records.
const jsonRow = fc.oneof(
  fc.jsonValue(),
  fc.dictionary(fc.constantFrom(...memberNames), fc.jsonValue()),
  fc.record({
    name: fc.jsonValue(),
    tags: fc.array(
      fc.oneof(fc.jsonValue(), fc.record({ name: fc.jsonValue(), _id: fc.jsonValue() })),
    ),
  }),
);
// Imported records are parsed, so members such as "__proto__", "toString" and "valueOf" are
// their own.
const parsedRow = jsonRow
  .map((row) => JSON.stringify(row))
  .map((text) => JSON.parse(text) as unknown);

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

// A null row and a null tag element are refused by design; everything else gives a draft.
function isRefused(row: unknown): boolean {
  return row === null || (isRecord(row) && Array.isArray(row.tags) && row.tags.includes(null));
}

function expectSoundDraft(row: unknown) {
  const draft = toItemDraft(row);
  for (const member of ['name', 'brand', 'author', 'manufacturer', 'image', 'status', 'notes']) {
    const text = draft[member as keyof typeof draft];
    expect(typeof text === 'string' && text === text.trim()).toBe(true);
  }
  expect(draft.type).not.toBe('');
  for (const tag of draft.tags ?? []) expect(typeof (tag as { name: unknown }).name).toBe('string');
  if ('purchaseDate' in draft) expect(draft.purchaseDate).toBeInstanceOf(Date);
  if ('price' in draft) expect(Number.isFinite(draft.price)).toBe(true);
  if ('progress' in draft) expect(draft.progress).toBeGreaterThanOrEqual(0);
  if ('progress' in draft) expect(draft.progress).toBeLessThanOrEqual(100);
}

describe('toItemDraft', () => {
  it('gives a sound draft for every JSON row but a null row or a null tag', () => {
    fc.assert(
      fc.property(parsedRow, (row) => {
        if (isRefused(row)) expect(() => toItemDraft(row)).toThrow();
        else expectSoundDraft(row);
      }),
      { numRuns: 2000 },
    );
  });

  it('gives a sound draft for every row of any CSV text', () => {
    const csvText = fc
      .tuple(
        fc.subarray(memberNames, { minLength: 1 }),
        fc.string({
          unit: fc.constantFrom('a', '1', '-', '|', ',', '"', ' ', '\n', 'T', ':', '.'),
        }),
      )
      .map(([header, body]) => `${header.join(',')}\n${body}`);
    fc.assert(
      fc.property(fc.oneof(csvText, fc.string()), (text) => {
        for (const row of parseCsvRows(text)) expectSoundDraft(row);
      }),
      { numRuns: 1000 },
    );
  });

  it('gives a draft for a member that cannot be turned into text', () => {
    expectSoundDraft(JSON.parse('{"name":{"toString":1}}'));
  });
});
