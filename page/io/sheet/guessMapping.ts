import { fallbackType, readSheetMapping, storeSheetMapping } from '../../store';
import { synonymField } from './headerSynonyms';
import { knownExportOf } from './knownExports';
import { guessDateOrder } from './sheetDates';
import {
  sheetFields,
  type ColumnChoice,
  type DateOrder,
  type SheetField,
  type SheetMapping,
  type TypeChoice,
} from './sheetMapping';
import type { SheetSource, SheetTable } from './sheetTable';

// Fields that take several columns; every other field takes the first column that names it.
const multiColumnFields: ReadonlySet<SheetField> = new Set(['notes']);

// A column of web addresses is never a cover: the app fetches nothing from the network. Only a
// column whose values are all data addresses is guessed to hold covers.
function holdsDataAddresses(table: SheetTable, column: number): boolean {
  const values = table.rows
    .map((row) => row[column])
    .filter((cell): cell is string => typeof cell === 'string' && cell.trim() !== '');
  return values.length > 0 && values.every((value) => value.trim().startsWith('data:'));
}

function synonymColumns(table: SheetTable): ColumnChoice[] {
  const taken = new Set<SheetField>();
  return table.header.map((header, column) => {
    const field = synonymField(header);
    if (field === undefined || taken.has(field)) return '';
    if (field === 'image' && !holdsDataAddresses(table, column)) return '';
    if (!multiColumnFields.has(field)) taken.add(field);
    return field;
  });
}

function typeFor(columns: readonly ColumnChoice[]): TypeChoice {
  return columns.includes('type') ? { kind: 'column' } : { kind: 'fixed', name: fallbackType };
}

// What the header and the values tell, without the user's remembered choices.
function automaticMapping(source: SheetSource): SheetMapping {
  const { table } = source;
  const dateOrder = guessDateOrder(table.rows);
  const format = knownExportOf(source);
  if (format === undefined) {
    const columns = synonymColumns(table);
    return { columns, type: typeFor(columns), dateOrder, rules: {} };
  }
  const columns = table.header.map((header) => format.columns[header] ?? '');
  const notesColumn = format.mainNotes === undefined ? -1 : table.header.indexOf(format.mainNotes);
  return {
    columns,
    type: format.type(table.header),
    dateOrder,
    ...(notesColumn >= 0 && { notesColumn }),
    knownExport: format.id,
    rules: format.rules,
  };
}

// The choices the user may change, as remembered for a header row.
type UserChoices = Pick<SheetMapping, 'columns' | 'type' | 'dateOrder' | 'notesColumn'>;

function headerKeyOf(source: SheetSource): string {
  return JSON.stringify(source.table.header);
}

// In one shape whatever shape they came in, so that equal choices compare equal as text.
function userChoices({ columns, type, dateOrder, notesColumn }: UserChoices): UserChoices {
  return {
    columns: [...columns],
    type: type.kind === 'column' ? { kind: 'column' } : { kind: 'fixed', name: type.name },
    dateOrder,
    ...(notesColumn !== undefined && { notesColumn }),
  };
}

function isTypeChoice(value: unknown): value is TypeChoice {
  if (typeof value !== 'object' || value === null) return false;
  const choice = value as Record<string, unknown>;
  return choice.kind === 'column' || (choice.kind === 'fixed' && typeof choice.name === 'string');
}

const choices: ReadonlySet<unknown> = new Set<ColumnChoice>(['', ...sheetFields]);
const dateOrders: ReadonlySet<unknown> = new Set<DateOrder>(['dmy', 'mdy']);

// Stored text may be anything; only choices that fit this header are taken.
function rememberedChoices(source: SheetSource): UserChoices | undefined {
  const stored = readSheetMapping(headerKeyOf(source));
  if (typeof stored !== 'object' || stored === null) return undefined;
  const { columns, type, dateOrder, notesColumn } = stored as Record<string, unknown>;
  const fits =
    Array.isArray(columns) &&
    columns.length === source.table.header.length &&
    columns.every((choice) => choices.has(choice)) &&
    isTypeChoice(type) &&
    dateOrders.has(dateOrder) &&
    (notesColumn === undefined || Number.isInteger(notesColumn));
  if (!fits) return undefined;
  return userChoices({ columns, type, dateOrder, notesColumn } as UserChoices);
}

// The mapping offered for a table: the user's choices last made for the same header row, else
// what a known export or the header's names tell.
export function guessMapping(source: SheetSource): SheetMapping {
  const automatic = automaticMapping(source);
  const remembered = rememberedChoices(source);
  if (remembered === undefined) return automatic;
  return { ...automatic, ...remembered, notesColumn: remembered.notesColumn };
}

// Remembers the mapping for the next file with the same header row, or forgets the header row
// when the mapping is what would be guessed anyway.
export function rememberMapping(source: SheetSource, mapping: SheetMapping): void {
  const chosen = userChoices(mapping);
  const same = JSON.stringify(chosen) === JSON.stringify(userChoices(automaticMapping(source)));
  storeSheetMapping(headerKeyOf(source), same ? undefined : chosen);
}
