import { describe, expect, it } from 'vitest';
import { buildSheetTable } from './buildSheetTable';
import { SheetReadFailure } from './sheetReadFailure';

describe('buildSheetTable', () => {
  it('takes two million cells and refuses one row more', () => {
    const cells = Array.from({ length: 1000 }, (_, index) => `c${index}`);
    const rows = (count: number) =>
      Array.from({ length: count }, (_, index) => ({ number: index + 1, cells }));
    expect(buildSheetTable(rows(2001))?.rows).toHaveLength(2000);
    expect(() => buildSheetTable(rows(2002))).toThrow(new SheetReadFailure('tooExpanded'));
  });

  it('reads workbook cells: missing ones, numbers and dates, in the header as text', () => {
    const day = new Date(Date.UTC(2024, 4, 1));
    const table = buildSheetTable([
      { number: 3, cells: [undefined, ' Name ', 2024, day] },
      { number: 4, cells: [undefined, 'Book', 12.5, day, 'extra'] },
      { number: 7, cells: [undefined, undefined, 0] },
    ]);
    expect(table).toEqual({
      header: ['', 'Name', '2024', '2024-05-01'],
      rows: [
        ['', 'Book', 12.5, day],
        ['', '', 0, ''],
      ],
      rowNumbers: [4, 7],
    });
  });
});
