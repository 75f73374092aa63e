// What the columns of a spreadsheet mean to the library, as guessed and as the user sets it.

export const sheetFields = [
  'name',
  'type',
  'brand',
  'author',
  'manufacturer',
  'purchaseDate',
  'price',
  'status',
  'progress',
  'notes',
  'tags',
  'image',
] as const;

export type SheetField = (typeof sheetFields)[number];

// A column's field, or the empty text for a column left out.
export type ColumnChoice = SheetField | '';

// How an ambiguous date such as 05/01/2024 is read: day first or month first.
export type DateOrder = 'dmy' | 'mdy';

// One type for every row, or each row's own from the column mapped to `type`.
export type TypeChoice = { kind: 'fixed'; name: string } | { kind: 'column' };

export type KnownExport =
  | 'own'
  | 'goodreads'
  | 'storygraph'
  | 'libib'
  | 'homebox'
  | 'doubanList'
  | 'doubanWorkbook'
  | 'calibre'
  | 'openreads';

// How a known export writes its values, beyond what every file gets.
export interface ValueRules {
  // A status that means the thing is finished: progress 100 when no progress is given.
  finishedStatus?: string;
  // Types read from a code the export writes, and the type for any other code.
  typeCodes?: { codes: Readonly<Record<string, string>>; otherwise: string };
  // A row without a status takes the name of the workbook's sheet it comes from.
  statusFromSheet?: boolean;
  // The separators of the export's tag lists, in place of the usual ones.
  tagSeparators?: readonly string[];
  // The exporter put a ' before a cell that a spreadsheet would run as a formula.
  guardedCells?: boolean;
  // The notes are plain text, not HTML.
  plainNotes?: boolean;
}

export interface SheetMapping {
  // One choice per column of the header.
  columns: ColumnChoice[];
  type: TypeChoice;
  dateOrder: DateOrder;
  // The notes column that goes in as it is, when several go to the notes; otherwise the first.
  notesColumn?: number;
  knownExport?: KnownExport;
  rules: ValueRules;
}
