import { halfWidth } from '../../shared/halfWidth';
import { isCalendarDay, readIsoDate } from '../isoDate';
import type { DateOrder } from './sheetMapping';
import type { SheetCell } from './sheetTable';

// A note a list adds after a date, such as the place of a film's first showing.
const trailingNote = /\s*[(（][^()（）]*[)）]$/;
const yearFirst = /^(\d{4})([-/.])(\d{1,2})\2(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$/;
const yearMonth = /^(\d{4})[-/.](\d{1,2})$/;
const chineseDate = /^(\d{4})年(\d{1,2})月(?:(\d{1,2})日)?$/;
const yearLast = /^(\d{1,2})([-/.])(\d{1,2})\2(\d{4})$/;

// A day without a time is 00:00 UTC of that day, as an ISO day is; with a time, local time, as an
// ISO date-time without offset is. The year is set on its own: the engine's constructors read
// years below 100 as 19xx.
function dateOf(year: number, month: number, day: number, time: number[] = []): Date | undefined {
  if (month < 1 || month > 12 || !isCalendarDay(year, month, day)) return undefined;
  const date = new Date(0);
  if (time.length === 0) {
    date.setUTCFullYear(year, month - 1, day);
    return date;
  }
  const [hours, minutes, seconds = 0] = time;
  if (hours > 23 || minutes > 59 || seconds > 59) return undefined;
  date.setFullYear(year, month - 1, day);
  date.setHours(hours, minutes, seconds, 0);
  return date;
}

function numbers(parts: (string | undefined)[]): number[] {
  return parts.filter((part) => part !== undefined).map(Number);
}

function readDateText(text: string, order: DateOrder): Date | undefined {
  const iso = readIsoDate(text);
  if (!Number.isNaN(iso.getTime())) return iso;
  let match = yearFirst.exec(text);
  if (match) {
    const [, year, , month, day, ...time] = match;
    return dateOf(Number(year), Number(month), Number(day), numbers(time));
  }
  match = yearMonth.exec(text) ?? chineseDate.exec(text);
  if (match) return dateOf(Number(match[1]), Number(match[2]), Number(match[3] ?? 1));
  match = yearLast.exec(text);
  if (match) {
    const [first, second] = [Number(match[1]), Number(match[3])];
    const [day, month] = order === 'dmy' ? [first, second] : [second, first];
    return dateOf(Number(match[4]), month, day);
  }
  return undefined;
}

// A date cell as it is; text in the forms lists are kept in. Undefined when it reads as no date.
export function readSheetDate(cell: SheetCell, order: DateOrder): Date | undefined {
  if (cell instanceof Date) return Number.isNaN(cell.getTime()) ? undefined : cell;
  const text = halfWidth(String(cell)).trim().replace(trailingNote, '');
  return readDateText(text, order);
}

// The order a day above 12 settles, in any cell of the table; month first when none does or
// cells disagree.
export function guessDateOrder(rows: readonly (readonly SheetCell[])[]): DateOrder {
  let dayFirst = false;
  let monthFirst = false;
  for (const row of rows) {
    for (const cell of row) {
      if (typeof cell !== 'string') continue;
      const match = yearLast.exec(cell.trim());
      if (!match) continue;
      if (Number(match[1]) > 12) dayFirst = true;
      if (Number(match[3]) > 12) monthFirst = true;
    }
  }
  return dayFirst && !monthFirst ? 'dmy' : 'mdy';
}
