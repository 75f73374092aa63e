import type { Language } from '../../shared/language';
import { toNumberValue } from '../../shared/numbers';
import { asText, isRecord } from '../../shared/records';
import type { Item } from '../../store';
import { fileNameInstant } from '../download';
import { exportFields, exportHeader } from './exportHeader';
import { guardFormula } from './formulaGuard';
import type { SheetCell } from './sheetTable';

export interface ExportTable {
  header: string[];
  rows: SheetCell[][];
}

const csvMediaType = 'text/csv;charset=utf-8';
// Excel reads a UTF-8 file as UTF-8 only when it starts with a byte order mark.
const byteOrderMark = '\uFEFF';

// The UTC day of a stored instant, as a date cell: the editor stores a chosen day as its
// midnight UTC.
function dayCell(value: unknown): SheetCell {
  const instant = typeof value === 'string' && value !== '' ? Date.parse(value) : Number.NaN;
  if (Number.isNaN(instant)) return '';
  const day = new Date(instant);
  day.setUTCHours(0, 0, 0, 0);
  return day;
}

// A stored number as a number cell; a value that is no number as the text a card shows.
function numberCell(value: unknown): SheetCell {
  if (value === undefined || value === null || value === '') return '';
  const number = toNumberValue(value);
  return Number.isFinite(number) ? number : asText(value);
}

function tagNames(tags: unknown): string {
  if (!Array.isArray(tags)) return '';
  return tags
    .map((tag) => (isRecord(tag) ? asText(tag.name) : asText(tag)))
    .filter((name) => name !== '')
    .join('|');
}

function exportCell(item: Item, field: (typeof exportFields)[number]): SheetCell {
  switch (field) {
    case 'purchaseDate':
      return dayCell(item.purchaseDate);
    case 'price':
    case 'progress':
      return numberCell(item[field]);
    case 'tags':
      return tagNames(item.tags);
    default:
      return asText(item[field]);
  }
}

// The whole library in library order, one row per item, headed in the interface language.
export function exportTable(items: readonly Item[], language: Language): ExportTable {
  return {
    header: exportHeader(language),
    rows: items
      .filter(isRecord)
      .map((item) => exportFields.map((field) => exportCell(item, field))),
  };
}

function csvField(cell: SheetCell): string {
  if (cell instanceof Date) return cell.toISOString().slice(0, 10);
  if (typeof cell === 'number') return String(cell);
  const text = guardFormula(cell);
  return /[",\r\n]|^\s|\s$/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// Comma-separated with CRLF line ends; text a spreadsheet would run as a formula is guarded.
export function csvText(table: ExportTable): string {
  return [table.header, ...table.rows]
    .map((row) => row.map(csvField).join(','))
    .join('\r\n')
    .concat('\r\n');
}

export function exportCsv(items: readonly Item[], language: Language): Blob {
  return new Blob([byteOrderMark + csvText(exportTable(items, language))], { type: csvMediaType });
}

export function exportFileName(instant: Date, extension: 'csv' | 'xlsx'): string {
  return `curiotheque-${fileNameInstant(instant)}.${extension}`;
}
