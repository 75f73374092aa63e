import { textHash } from '../../shared/textHash';
import {
  migrateSheetMappings,
  readSheetMapping,
  storeSheetMapping,
  type SheetMappingEntry,
} from '../../store';
import {
  sheetFields,
  type ColumnChoice,
  type DateOrder,
  type SheetField,
  type SheetMapping,
  type TypeChoice,
} from './sheetMapping';

// The choices the user may change, as remembered for a header row.
export type UserChoices = Pick<SheetMapping, 'columns' | 'type' | 'dateOrder' | 'notesColumn'>;

// As stored: the header's width and only its mapped columns, by place, so that a file of
// thousands of columns costs what it maps.
interface StoredChoices {
  width: number;
  columns: Record<number, SheetField>;
  type: TypeChoice;
  dateOrder: DateOrder;
  notesColumn?: number;
}

// In one shape whatever shape they came in, so that equal choices compare equal as text.
export function userChoices({ columns, type, dateOrder, notesColumn }: UserChoices): UserChoices {
  return {
    columns: [...columns],
    type: type.kind === 'column' ? { kind: 'column' } : { kind: 'fixed', name: type.name },
    dateOrder,
    ...(notesColumn !== undefined && { notesColumn }),
  };
}

function headerKey(header: readonly string[]): string {
  return textHash(JSON.stringify(header));
}

function toStored({ columns, type, dateOrder, notesColumn }: UserChoices): StoredChoices {
  const mapped: Record<number, SheetField> = {};
  columns.forEach((choice, column) => {
    if (choice !== '') mapped[column] = choice;
  });
  return {
    width: columns.length,
    columns: mapped,
    type,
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

// Stored text may be anything; only choices made for a header of this width are taken.
function fromStored(stored: unknown, width: number): UserChoices | undefined {
  if (typeof stored !== 'object' || stored === null) return undefined;
  const { columns, type, dateOrder, notesColumn, ...rest } = stored as Record<string, unknown>;
  const fits =
    rest.width === width &&
    typeof columns === 'object' &&
    columns !== null &&
    isTypeChoice(type) &&
    dateOrders.has(dateOrder) &&
    (notesColumn === undefined || Number.isInteger(notesColumn));
  if (!fits) return undefined;
  const chosen = new Array<ColumnChoice>(width).fill('');
  for (const [place, choice] of Object.entries(columns)) {
    const column = Number(place);
    if (String(column) !== place || !(column >= 0 && column < width) || !choices.has(choice)) {
      return undefined;
    }
    chosen[column] = choice as ColumnChoice;
  }
  return userChoices({ columns: chosen, type, dateOrder, notesColumn } as UserChoices);
}

// The first shape held every column's choice under the header row's JSON text.
function fromFirstShape([headerText, stored]: SheetMappingEntry): SheetMappingEntry | undefined {
  if (typeof stored !== 'object' || stored === null) return undefined;
  const { columns } = stored as Record<string, unknown>;
  if (!Array.isArray(columns)) return undefined;
  const recalled = fromStored(
    { ...stored, width: columns.length, columns: { ...columns } },
    columns.length,
  );
  return recalled === undefined ? undefined : [textHash(headerText), toStored(recalled)];
}

// The user's choices last remembered for this header row, if they fit it.
export function recallChoices(header: readonly string[]): UserChoices | undefined {
  migrateSheetMappings(fromFirstShape);
  return fromStored(readSheetMapping(headerKey(header)), header.length);
}

// Remembers the choices for the next file with this header row, or forgets the row given none.
export function storeChoices(header: readonly string[], chosen: UserChoices | undefined): void {
  storeSheetMapping(headerKey(header), chosen === undefined ? undefined : toStored(chosen));
}
