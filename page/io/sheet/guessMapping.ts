import { fallbackType } from '../../store';
import { synonymField } from './headerSynonyms';
import { knownExportOf } from './knownExports';
import { recallChoices, storeChoices, userChoices } from './rememberedChoices';
import { guessDateOrder } from './sheetDates';
import type { ColumnChoice, SheetField, SheetMapping, TypeChoice } from './sheetMapping';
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

// The mapping offered for a table: the user's choices last made for the same header row, else
// what a known export or the header's names tell.
export function guessMapping(source: SheetSource): SheetMapping {
  const automatic = automaticMapping(source);
  const remembered = recallChoices(source.table.header);
  if (remembered === undefined) return automatic;
  return { ...automatic, ...remembered, notesColumn: remembered.notesColumn };
}

// Remembers the mapping for the next file with the same header row, or forgets the header row
// when the mapping is what would be guessed anyway.
export function rememberMapping(source: SheetSource, mapping: SheetMapping): void {
  const chosen = userChoices(mapping);
  const same = JSON.stringify(chosen) === JSON.stringify(userChoices(automaticMapping(source)));
  storeChoices(source.table.header, same ? undefined : chosen);
}
