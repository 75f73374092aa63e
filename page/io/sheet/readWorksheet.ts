import type { SheetRow } from './buildSheetTable';
import type { CellFormatKind } from './cellFormats';
import { serialDay } from './excelDates';
import { unescapeOoxmlText } from './ooxmlText';
import { maxSheetCells, maxSheetColumns } from './sheetLimits';
import { SheetReadFailure } from './sheetReadFailure';
import type { SheetCell } from './sheetTable';
import type { XmlWalk } from './walkXml';

// What a sheet's cells refer to elsewhere in the workbook.
export interface SheetContext {
  sharedStrings: readonly string[];
  formats: readonly CellFormatKind[];
  system1904: boolean;
}

interface CellXml {
  column: number;
  type: string;
  style: number;
  value: string;
  inline: string;
}

// The column of a reference such as "AB12" (0 for A), or -1 when it has no letters.
function columnOf(reference: string): number {
  let column = 0;
  let index = 0;
  for (; index < reference.length; index++) {
    const code = reference.charCodeAt(index) | 0x20;
    if (code < 0x61 || code > 0x7a) break;
    column = column * 26 + code - 0x60;
  }
  return index === 0 ? -1 : column - 1;
}

// A percentage counts as the percentage it shows (0.5 as "50%"), without the float noise of the
// multiplication.
function percentText(value: number): string {
  return `${Number((value * 100).toPrecision(12))}%`;
}

function isoDay(text: string): Date | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(text);
  return match ? new Date(Date.UTC(+match[1], +match[2] - 1, +match[3])) : undefined;
}

function numberCell(text: string, style: number, context: SheetContext): SheetCell | undefined {
  if (text.trim() === '') return undefined;
  const value = Number(text);
  if (!Number.isFinite(value)) return text;
  const kind = context.formats[style];
  if (kind === 'date') return serialDay(value, context.system1904) ?? value;
  return kind === 'percent' ? percentText(value) : value;
}

// A cell's value by its type: shared, inline or formula text, a boolean, an error, an ISO date,
// or else a number that its format may make a date or a percentage.
function cellValue(cell: CellXml, context: SheetContext): SheetCell | undefined {
  switch (cell.type) {
    case 's':
      return cell.value === '' ? undefined : context.sharedStrings[Number(cell.value)];
    case 'inlineStr':
      return unescapeOoxmlText(cell.inline || cell.value);
    case 'str':
      return unescapeOoxmlText(cell.value);
    case 'b':
      return cell.value === '' ? undefined : cell.value === '1' ? 'TRUE' : 'FALSE';
    case 'e':
      return cell.value;
    case 'd':
      return isoDay(cell.value) ?? cell.value;
    default:
      return numberCell(cell.value, cell.style, context);
  }
}

// The sheet's rows as they stand in its XML, each numbered by its r attribute (or following the
// one before); cells beyond the last column a workbook can have are dropped. Reading stops as soon
// as the sheet holds more cells than any table may.
export function readWorksheet(walk: XmlWalk, xml: string, context: SheetContext): SheetRow[] {
  const rows: SheetRow[] = [];
  let row: { number: number; cells: SheetCell[] } = { number: 0, cells: [] };
  let cell: CellXml = { column: -1, type: 'n', style: 0, value: '', inline: '' };
  let cellCount = 0;
  walk(xml, {
    open(path, attribute) {
      const depth = path.length;
      const name = path[depth - 1];
      const parent = path[depth - 2];
      if (name === 'row' && parent === 'sheetData') {
        const number = Number(attribute('r'));
        row = {
          number: Number.isInteger(number) && number > 0 ? number : row.number + 1,
          cells: [],
        };
        cell.column = -1;
      } else if (name === 'c' && parent === 'row') {
        const reference = attribute('r');
        const column = reference === undefined ? -1 : columnOf(reference);
        cell = {
          column: column >= 0 ? column : cell.column + 1,
          type: attribute('t') ?? 'n',
          style: Number(attribute('s') ?? 0),
          value: '',
          inline: '',
        };
      }
    },
    text(path, text) {
      const depth = path.length;
      const name = path[depth - 1];
      const parent = path[depth - 2];
      if (name === 'v' && parent === 'c') cell.value += text;
      else if (name === 't' && (parent === 'is' || (parent === 'r' && path[depth - 3] === 'is'))) {
        cell.inline += text;
      }
    },
    close(path) {
      const depth = path.length;
      const name = path[depth - 1];
      const parent = path[depth - 2];
      if (name === 'c' && parent === 'row') {
        const value = cell.column < maxSheetColumns ? cellValue(cell, context) : undefined;
        if (value === undefined) return;
        row.cells[cell.column] = value;
        if (++cellCount > maxSheetCells) throw new SheetReadFailure('tooExpanded');
      } else if (name === 'row' && parent === 'sheetData') {
        rows.push(row);
      }
    },
  });
  return rows;
}
