import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { csvHeaderAliases, parseCsvRows, splitCsvLine } from './csv';

// Text made mostly of the characters the parser treats specially, with any other character mixed in.
const csvChar = fc.oneof(
  { weight: 3, arbitrary: fc.constantFrom('"', ',', '\n', '\r', ' ', '\t', '\u3000', '\uFEFF') },
  { weight: 2, arbitrary: fc.constantFrom('a', 'Z', '名', '0', '|') },
  { weight: 1, arbitrary: fc.string({ unit: 'binary', minLength: 1, maxLength: 1 }) },
);
const csvText = fc.string({ unit: csvChar, maxLength: 200 });

// A field as any program would write it: always quoted, inner quotes doubled. Line feeds are
// left out because the format ends a row at every one.
const fieldValue = fc
  .string({ unit: fc.oneof(csvChar, fc.string({ maxLength: 1 })) })
  .map((text) => text.replaceAll('\n', ''));
const quoted = (value: string) => `"${value.replaceAll('"', '""')}"`;

const aliasOf = new Map(
  Object.entries(csvHeaderAliases).flatMap(([field, aliases]) =>
    aliases.map((alias) => [alias, field] as const),
  ),
);
const headerCell = fc.oneof(fc.constantFrom(...aliasOf.keys()), fc.string({ maxLength: 8 }));

describe('splitCsvLine', () => {
  it('never throws on any text', () => {
    fc.assert(
      fc.property(csvText, (line) => {
        expect(Array.isArray(splitCsvLine(line))).toBe(true);
      }),
      { numRuns: 2000 },
    );
  });

  it('reads back the trimmed fields of a line written with quotes', () => {
    fc.assert(
      fc.property(fc.array(fieldValue, { minLength: 1, maxLength: 6 }), (fields) => {
        expect(splitCsvLine(fields.map(quoted).join(','))).toEqual(
          fields.map((field) => field.trim()),
        );
      }),
      { numRuns: 1000 },
    );
  });
});

describe('parseCsvRows', () => {
  it('never throws on any text and gives each row every header', () => {
    fc.assert(
      fc.property(csvText, (text) => {
        const rows = parseCsvRows(text);
        const keys = new Set(rows.map((row) => Object.keys(row).join('\u0000')));
        expect(keys.size).toBeLessThanOrEqual(1);
        for (const row of rows) {
          expect(Object.values(row).every((value) => typeof value === 'string')).toBe(true);
        }
      }),
      { numRuns: 2000 },
    );
  });

  it('reads back a table written with quotes, under either line end', () => {
    const table = fc
      .array(
        headerCell.filter((cell) => cell.trim() !== '__proto__'),
        {
          minLength: 1,
          maxLength: 5,
        },
      )
      .chain((header) =>
        fc.record({
          header: fc.constant(header),
          rows: fc.array(
            fc.array(fieldValue, { minLength: header.length, maxLength: header.length }),
            {
              maxLength: 5,
            },
          ),
          lineEnd: fc.constantFrom('\n', '\r\n'),
        }),
      );
    fc.assert(
      fc.property(table, ({ header, rows, lineEnd }) => {
        const text = [header, ...rows].map((cells) => cells.map(quoted).join(',')).join(lineEnd);
        const keys = header.map((cell) => aliasOf.get(cell.trim()) ?? cell.trim());
        const expected = rows.map((cells) =>
          Object.fromEntries(keys.map((key, position) => [key, cells[position].trim()])),
        );
        expect(parseCsvRows(text)).toEqual(expected);
      }),
      { numRuns: 500 },
    );
  });
});
