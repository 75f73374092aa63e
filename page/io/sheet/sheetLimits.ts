// Bounds that keep reading a spreadsheet quick and its memory small; a file past them is refused.

export const maxSheetFileBytes = 20 * 1024 * 1024;

// A workbook part is inflated only while its stated size, and the sum over the parts read, stay
// within these: a small archive could otherwise expand into gigabytes.
export const maxWorkbookPartBytes = 100 * 1024 * 1024;
export const maxWorkbookBytes = 200 * 1024 * 1024;

// A workbook addresses at most this many columns (A to XFD); a cell beyond is no real cell.
export const maxSheetColumns = 16_384;

// The table's cells, header columns times data rows: far more than a library can store.
export const maxSheetCells = 2_000_000;
