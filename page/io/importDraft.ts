import { toNumber } from '../shared/numbers';
import { toPercent } from '../shared/percent';
import { isRecord } from '../shared/records';
import { stringOf } from '../shared/text';
import { fallbackType, type ItemDraft } from '../store';
import { readIsoDate } from './isoDate';

type Row = Record<string, unknown>;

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

// A number counts as milliseconds since 1970; text is read in the ISO forms only.
function readDate(value: unknown): Date {
  if (typeof value === 'number') return new Date(value);
  return readIsoDate(typeof value === 'string' ? value.trim() : '');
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
