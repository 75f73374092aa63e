import { nameKey } from '../../shared/nameKey';
import { fallbackType, type Item, type ItemDraft } from '../../store';
import { unguardFormula } from './formulaGuard';
import { readSheetDate } from './sheetDates';
import type { SheetField, SheetMapping } from './sheetMapping';
import { readSheetPrice, readSheetProgress } from './sheetNumbers';
import type { SheetCell, SheetSource } from './sheetTable';
import { plainNotes, tagSplitter } from './sheetText';

export type ProblemKind = 'date' | 'price' | 'progress';

// A value that could not be read: the row as the file numbers it and the column's header.
export interface SheetProblem {
  rowNumber: number;
  column: string;
  value: string;
  kind: ProblemKind;
}

// A row as it will be stored, and whether its name is already in the library or in an earlier
// row of the file.
export interface SheetRow {
  rowNumber: number;
  draft: ItemDraft;
  duplicate: 'library' | 'file' | null;
}

export interface SheetDrafts {
  rows: SheetRow[];
  problems: SheetProblem[];
  droppedWithoutName: number;
}

// A cell as text: a date cell as its day, a number as the engine writes it.
function cellText(cell: SheetCell): string {
  return cell instanceof Date ? cell.toISOString().slice(0, 10) : String(cell);
}

// How the mapping reads a table, worked out once for all its rows.
interface TableReading {
  source: SheetSource;
  mapping: SheetMapping;
  columnsOf: ReadonlyMap<SheetField, readonly number[]>;
  unguard: boolean;
  splitTags: (text: string) => string[];
}

function tableReading(source: SheetSource, mapping: SheetMapping): TableReading {
  const columnsOf = new Map<SheetField, number[]>();
  mapping.columns.forEach((choice, column) => {
    if (choice === '' || column >= source.table.header.length) return;
    columnsOf.set(choice, [...(columnsOf.get(choice) ?? []), column]);
  });
  return {
    source,
    mapping,
    columnsOf,
    unguard: mapping.rules.guardedCells === true && source.kind === 'text',
    splitTags: tagSplitter(mapping.rules.tagSeparators),
  };
}

interface RowReader {
  // The trimmed texts of the columns mapped to a field, in column order, empty ones included.
  texts(field: SheetField): { column: number; text: string }[];
  // The first of them that holds something.
  text(field: SheetField): string;
  cell(column: number): SheetCell;
}

function rowReader(reading: TableReading, row: readonly SheetCell[]): RowReader {
  const cell = (column: number) => row[column] ?? '';
  const texts = (field: SheetField) =>
    (reading.columnsOf.get(field) ?? []).map((column) => {
      const text = cellText(cell(column)).trim();
      return { column, text: reading.unguard ? unguardFormula(text).trim() : text };
    });
  return {
    texts,
    text: (field) => texts(field).find(({ text }) => text !== '')?.text ?? '',
    cell,
  };
}

function typeOf(reader: RowReader, mapping: SheetMapping): string {
  if (mapping.type.kind === 'fixed') return mapping.type.name.trim() || fallbackType;
  const text = reader.text('type');
  const codes = mapping.rules.typeCodes;
  if (codes === undefined) return text || fallbackType;
  return Object.hasOwn(codes.codes, text) ? codes.codes[text] : codes.otherwise;
}

// The main notes column goes in as it is, every further one on a line of its own as
// "<header>: <value>"; empty values add nothing.
function notesOf(reader: RowReader, mapping: SheetMapping, header: readonly string[]): string {
  const columns = reader.texts('notes');
  const main = columns.find(({ column }) => column === mapping.notesColumn) ?? columns[0];
  const plain = (text: string) => (mapping.rules.plainNotes ? text : plainNotes(text).trim());
  const lines = columns
    .filter((entry) => entry !== main && entry.text !== '')
    .map(({ column, text }) => `${header[column]}: ${plain(text)}`);
  if (main !== undefined && main.text !== '') lines.unshift(plain(main.text));
  return lines.join('\n');
}

function tagsOf(reader: RowReader, reading: TableReading): string[] {
  return [...new Set(reader.texts('tags').flatMap(({ text }) => reading.splitTags(text)))];
}

interface ValueRead<Value> {
  field: 'purchaseDate' | 'price' | 'progress';
  kind: ProblemKind;
  read: (cell: SheetCell) => Value | undefined;
}

function draftOf(
  reading: TableReading,
  row: readonly SheetCell[],
  report: (column: number, kind: ProblemKind) => void,
): ItemDraft {
  const { source, mapping } = reading;
  const reader = rowReader(reading, row);
  const status =
    reader.text('status') || (mapping.rules.statusFromSheet ? (source.sheet ?? '') : '');
  const draft: ItemDraft = {
    name: reader.text('name'),
    type: typeOf(reader, mapping),
    brand: reader.text('brand'),
    author: reader.text('author'),
    manufacturer: reader.text('manufacturer'),
    image: reader.text('image'),
    status,
    notes: notesOf(reader, mapping, source.table.header),
    tags: tagsOf(reader, reading),
  };
  // A value that cannot be read is reported and left out; the next column of the field may
  // still give one.
  const readValue = <Value>({ field, kind, read }: ValueRead<Value>): Value | undefined => {
    for (const { column, text } of reader.texts(field)) {
      if (text === '') continue;
      const cell = reader.cell(column);
      const value = read(typeof cell === 'string' ? text : cell);
      if (value !== undefined) return value;
      report(column, kind);
    }
    return undefined;
  };
  const purchaseDate = readValue({
    field: 'purchaseDate',
    kind: 'date',
    read: (cell) => readSheetDate(cell, mapping.dateOrder),
  });
  const price = readValue({ field: 'price', kind: 'price', read: readSheetPrice });
  const progress =
    readValue({ field: 'progress', kind: 'progress', read: readSheetProgress }) ??
    (status !== '' && status === mapping.rules.finishedStatus ? 100 : undefined);
  if (purchaseDate !== undefined) draft.purchaseDate = purchaseDate;
  if (price !== undefined) draft.price = price;
  if (progress !== undefined) draft.progress = progress;
  return draft;
}

// Every row of the table as it will be stored. Rows without a name are dropped and counted; the
// values of a dropped row are not looked at for problems.
export function sheetDrafts(
  source: SheetSource,
  mapping: SheetMapping,
  existingItems: readonly Item[],
): SheetDrafts {
  const { table } = source;
  const inLibrary = new Set(
    existingItems.flatMap((item) => (typeof item?.name === 'string' ? [nameKey(item.name)] : [])),
  );
  const inFile = new Set<string>();
  const reading = tableReading(source, mapping);
  const result: SheetDrafts = { rows: [], problems: [], droppedWithoutName: 0 };
  table.rows.forEach((row, index) => {
    const rowNumber = table.rowNumbers[index];
    const problems: SheetProblem[] = [];
    const draft = draftOf(reading, row, (column, kind) => {
      const value = cellText(row[column] ?? '');
      problems.push({ rowNumber, column: table.header[column], value, kind });
    });
    if (draft.name === '') {
      result.droppedWithoutName += 1;
      return;
    }
    const key = nameKey(draft.name ?? '');
    const duplicate = inLibrary.has(key) ? 'library' : inFile.has(key) ? 'file' : null;
    inFile.add(key);
    result.rows.push({ rowNumber, draft, duplicate });
    result.problems.push(...problems);
  });
  return result;
}

// The drafts to store, in file order, without the marked duplicates while they are skipped.
export function draftsToImport(drafts: SheetDrafts, skipDuplicates: boolean): ItemDraft[] {
  return drafts.rows
    .filter((row) => !skipDuplicates || row.duplicate === null)
    .map((row) => row.draft);
}
