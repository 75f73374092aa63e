import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { readSheetFile } from './readSheetFile';
import type { SheetCell } from './sheetTable';
import { workbookMimeType, writeWorkbook } from './writeWorkbook';

const dayMs = 86_400_000;

const text = fc.oneof(
  fc.string({ unit: 'grapheme', maxLength: 12 }),
  fc.constantFrom(
    '=SUM(A1:A3)',
    '+86 10 1234',
    '-5',
    '@home',
    '多行\n文本',
    'a\r\nb',
    '书籍 📚 👩‍👩‍👧',
    '_x0041_ stays',
    'tab\there',
    ' padded ',
    '<&>"\'',
    '\u0001\u000b\ufffe',
    '="0123"',
    "'=kept",
  ),
);
const cell: fc.Arbitrary<SheetCell> = fc.oneof(
  text,
  fc.double({ noNaN: true, noDefaultInfinity: true }).map((value) => value + 0),
  fc
    .integer({ min: Date.UTC(1900, 2, 1) / dayMs, max: Date.UTC(9999, 11, 31) / dayMs })
    .map((day) => new Date(day * dayMs)),
);
const table = fc.integer({ min: 1, max: 5 }).chain((width) =>
  fc.record({
    header: fc.array(
      text.map((value) => value.trim()).filter((value) => value !== ''),
      { minLength: width, maxLength: width },
    ),
    rows: fc.array(
      fc
        .array(cell, { minLength: width, maxLength: width })
        .filter((row) => row.some((value) => typeof value !== 'string' || value.trim() !== '')),
      { maxLength: 6 },
    ),
  }),
);

describe('writeWorkbook', () => {
  it('writes a table that reads back cell for cell', async () => {
    await fc.assert(
      fc.asyncProperty(table, async ({ header, rows }) => {
        const blob = await writeWorkbook(header, rows, '藏品: 书/影');
        expect(blob.type).toBe(workbookMimeType);
        const read = await readSheetFile(new File([blob], 'export.xlsx'));
        expect(read).toEqual({
          ok: true,
          source: {
            kind: 'workbook',
            sheets: ['藏品  书 影'],
            sheet: '藏品  书 影',
            table: { header, rows, rowNumbers: rows.map((_, index) => index + 2) },
          },
        });
      }),
      { numRuns: 150 },
    );
  });
});
