import { halfWidth } from '../../shared/halfWidth';
import type { SheetCell } from './sheetTable';

// Currency signs and words around a price; the full-width yen sign is folded to ¥ first.
const currency = /^(?:¥|\$|€|£|rmb|cny)|(?:元|rmb|cny)$/gi;
const tenThousand = '万';
// Digits with commas only between groups of three: 1,299.00 is a price, 9,90 may be a decimal
// comma and is not read.
const grouped = /^[+-]?\d{1,3}(?:,\d{3})+(?:\.\d+)?$/;
const plain = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:e[+-]?\d+)?$/i;

// 2.5万 is 25,000, moved by the decimal point so that 1.1万 gives exactly 11,000.
function timesTenThousand(number: string): number {
  const [whole, fraction = ''] = number.split('.');
  const shifted = fraction.padEnd(4, '0');
  return Number(`${whole}${shifted.slice(0, 4)}.${shifted.slice(4) || '0'}`);
}

function numberText(text: string): number | undefined {
  if (plain.test(text)) return Number(text);
  if (grouped.test(text)) return Number(text.replaceAll(',', ''));
  return undefined;
}

// A number cell as it is; text with currency signs and words, thousands separators, full-width
// digits and 万. Undefined for what still is no finite number.
export function readSheetPrice(cell: SheetCell): number | undefined {
  if (typeof cell === 'number') return Number.isFinite(cell) ? cell : undefined;
  if (cell instanceof Date) return undefined;
  const text = halfWidth(cell).replaceAll('￥', '¥').replace(/\s+/g, '').replace(currency, '');
  if (text.endsWith(tenThousand)) {
    const number = text.slice(0, -tenThousand.length);
    return plain.test(number) && !/e/i.test(number) ? timesTenThousand(number) : undefined;
  }
  const price = numberText(text);
  return price !== undefined && Number.isFinite(price) ? price : undefined;
}

// A percentage as 0 to 100: 50% and 50 are both 50; beyond the range it is limited, as the
// import button limits it. Undefined for what is no number.
export function readSheetProgress(cell: SheetCell): number | undefined {
  if (cell instanceof Date) return undefined;
  const text = typeof cell === 'number' ? String(cell) : halfWidth(cell).replace(/\s+/g, '');
  const number = numberText(text.endsWith('%') ? text.slice(0, -1) : text);
  if (number === undefined || !Number.isFinite(number)) return undefined;
  return Math.min(100, Math.max(0, number));
}
