import type { SheetCell, SheetSource } from '../../io/sheet/sheetTable';

// Tables as reading a file gives them, for tests of what their columns mean. Rows are numbered
// as a spreadsheet shows them, the header being row 1.

export function textSource(header: string[], rows: SheetCell[][]): SheetSource {
  return {
    kind: 'text',
    encoding: 'utf-8',
    sheets: [],
    table: { header, rows, rowNumbers: rows.map((_row, index) => index + 2) },
  };
}

export function workbookSource(sheet: string, header: string[], rows: SheetCell[][]): SheetSource {
  return {
    ...textSource(header, rows),
    kind: 'workbook',
    encoding: undefined,
    sheets: [sheet],
    sheet,
  };
}
