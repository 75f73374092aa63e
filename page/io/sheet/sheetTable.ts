// A table read from a spreadsheet file, before any column means anything to the library.

// A cell as the file gives it: text; or, from a workbook, a number, a date (the shown day at
// 00:00 UTC) or a percentage cell as the text it shows ("50%").
export type SheetCell = string | number | Date;

export type SheetEncoding = 'utf-8' | 'utf-16le' | 'utf-16be' | 'gb18030';

export interface SheetTable {
  // The header cells, trimmed, with spreadsheet text escapes removed.
  header: string[];
  // The data rows, each as long as the header.
  rows: SheetCell[][];
  // Each data row's number as a spreadsheet shows it (the header's row is 1 when it comes first).
  rowNumbers: number[];
}

// What reading a file gives: the table and the choices the user may change.
export interface SheetSource {
  kind: 'text' | 'workbook';
  // Text files: the encoding the bytes were read with.
  encoding?: SheetEncoding;
  // Workbooks: the sheets that hold data, in workbook order, and the one read.
  sheets: string[];
  sheet?: string;
  table: SheetTable;
}

export type SheetReadError = 'tooLarge' | 'tooExpanded' | 'notATable' | 'unreadable';

export type SheetRead = { ok: true; source: SheetSource } | { ok: false; error: SheetReadError };

// The user's choices for reading the same file again.
export interface SheetReadChoice {
  encoding?: SheetEncoding;
  sheet?: string;
}
