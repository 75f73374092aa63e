import { toNumber } from '../shared/numbers';
import { toPercent } from '../shared/percent';
import { isRecord } from '../shared/records';
import { stringOf } from '../shared/text';
import { fallbackType, type ItemDraft } from '../store';

type Row = Record<string, unknown>;

const isoDate = /^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:\d{2})?)?$/;

// Absent, null, false, 0 and the empty text all read as the empty text.
function textForm(value: unknown): string {
  return value ? stringOf(value) : '';
}

function trimmedText(value: unknown): string {
  return textForm(value).trim();
}

function isBlankValue(value: unknown): boolean {
  return value === undefined || value === null || value === '';
}

// The engine rolls 2024-02-30 over into March; such a day is no date.
function isCalendarDay(text: string): boolean {
  const [year, month, day] = text.slice(0, 10).split('-').map(Number);
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

// Only the ISO forms are read: the engine's own parser would take texts such as "Model 3"
// for dates. Date-only text means midnight UTC, date-time text without offset local time.
function readDate(value: unknown): Date {
  if (typeof value === 'number') return new Date(value);
  const text = typeof value === 'string' ? value.trim() : '';
  return isoDate.test(text) && isCalendarDay(text) ? new Date(text) : new Date(Number.NaN);
}

function tagRefFrom(element: unknown): { _id?: unknown; name: string } | undefined {
  if (element === null) throw new Error('Import tag is null');
  if (typeof element === 'string') return { name: element };
  if (!isRecord(element)) return undefined;
  const name = textForm(element.name) || textForm(element.label);
  return '_id' in element ? { _id: element._id, name } : { name };
}

function tagElements(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  if (typeof value === 'string') {
    return value
      .split('|')
      .map((piece) => piece.trim())
      .filter((piece) => piece !== '');
  }
  return [];
}

// Rows that are not records give a draft without a name, which the import drops.
export function toItemDraft(row: unknown): ItemDraft {
  if (row === null) throw new Error('Import row is null');
  const source: Row = isRecord(row) ? row : {};
  const draft: ItemDraft = {
    name: trimmedText(source.name),
    type: trimmedText(source.type) || fallbackType,
    brand: trimmedText(source.brand),
    author: trimmedText(source.author),
    manufacturer: trimmedText(source.manufacturer),
    image: trimmedText(source.image),
    status: trimmedText(source.status),
    notes: trimmedText(source.notes),
    tags: tagElements(source.tags).flatMap((element) => tagRefFrom(element) ?? []),
  };
  if (textForm(source.purchaseDate) !== '') draft.purchaseDate = readDate(source.purchaseDate);
  if (!isBlankValue(source.price)) draft.price = toNumber(source.price, 0);
  if (!isBlankValue(source.progress)) draft.progress = toPercent(source.progress);
  return draft;
}

// The drafts of rows in file order; a row without a name gives none.
export function rowDrafts(rows: readonly unknown[]): ItemDraft[] {
  return rows.map(toItemDraft).filter((draft) => draft.name !== '');
}
