import { asText, isRecord } from '../../shared/records';
import { parsePercent } from '../../shared/percent';
import { defaultTypes, fallbackType, type Item, type ItemDraft, type TagRef } from '../../store';
import { tagRefName } from '../common/displayRules';

// A tag reference as the editor holds it: a stored record, or a plain text that only a restored
// backup can bring in and that stands for a tag of that name without id.
export type FormTag = TagRef | string;

export interface ItemFormValues {
  name: string;
  type: string;
  brand: string;
  author: string;
  manufacturer: string;
  image: string;
  purchaseDate: string;
  price: string;
  notes: string;
  tags: FormTag[];
  status: string;
  progress: string;
}

/** What the tag manager hands over; the editor uses only the id and the name. */
export interface ChosenTag {
  _id?: number | null;
  name?: string;
}

function twoDigits(value: number): string {
  return String(value).padStart(2, '0');
}

// The date field shows the stored instant's day in UTC, so the day never shifts with the time zone.
// A date field holds years from 1 on; an earlier year, or a value that names no date, leaves the
// field empty (and the stored value is kept, see buildItemDraft).
function utcDay(value: unknown): string {
  if (typeof value !== 'number' && (typeof value !== 'string' || value === '')) return '';
  const date = new Date(value);
  const year = date.getUTCFullYear();
  if (Number.isNaN(date.getTime()) || year < 1) return '';
  const month = twoDigits(date.getUTCMonth() + 1);
  return `${String(year).padStart(4, '0')}-${month}-${twoDigits(date.getUTCDate())}`;
}

// Midnight UTC at the start of a day written YYYY-MM-DD; years may have more than four digits.
function dayStart(day: string): Date | undefined {
  const parts = /^(\d{4,})-(\d{2})-(\d{2})$/.exec(day);
  if (!parts) return undefined;
  const date = new Date(0);
  date.setUTCFullYear(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]));
  return Number.isNaN(date.getTime()) ? undefined : date;
}

/** The stored purchase date as text when the date field cannot show it; empty otherwise. */
export function unshownDate(item?: Item | null): string {
  const stored: unknown = item?.purchaseDate;
  return utcDay(stored) === '' ? asText(stored) : '';
}

// A stored tag record is kept as it is; its members are read as text where they are shown.
function formTagOf(element: unknown): FormTag {
  if (isRecord(element)) return element as Partial<TagRef> as TagRef;
  return typeof element === 'string' ? element : asText(element);
}

export function formValuesFrom(item?: Item | null): ItemFormValues {
  const source: Partial<Record<keyof Item, unknown>> = item ?? {};
  return {
    name: asText(source.name),
    type: asText(source.type) || fallbackType,
    brand: asText(source.brand),
    author: asText(source.author),
    manufacturer: asText(source.manufacturer),
    image: asText(source.image),
    purchaseDate: utcDay(source.purchaseDate),
    price: asText(source.price),
    notes: asText(source.notes),
    tags: Array.isArray(source.tags) ? source.tags.map(formTagOf) : [],
    status: asText(source.status),
    progress: asText(source.progress),
  };
}

/** The types to offer; the current type is always among them, first when the list lacks it. */
export function typeOptions(availableTypes: unknown, currentType: string): string[] {
  const base =
    Array.isArray(availableTypes) && availableTypes.length > 0
      ? availableTypes.map((type) => asText(type))
      : [...defaultTypes];
  return currentType !== '' && !base.includes(currentType) ? [currentType, ...base] : base;
}

function idOf(tag: FormTag): TagRef['_id'] {
  return typeof tag === 'string' ? undefined : tag._id;
}

function sameTag(one: FormTag, other: FormTag | undefined): boolean {
  return other !== undefined && idOf(one) === idOf(other) && tagRefName(one) === tagRefName(other);
}

/** Whether the form holds anything changed since it opened; a tag counts by its id and name. */
export function formChanged(initial: ItemFormValues, current: ItemFormValues): boolean {
  const { tags, ...texts } = initial;
  const sameTags =
    tags.length === current.tags.length &&
    tags.every((tag, index) => sameTag(tag, current.tags[index]));
  return (
    !sameTags ||
    Object.entries(texts).some(([field, text]) => text !== current[field as keyof typeof texts])
  );
}

/**
 * The tag list after choosing a tag, or null when the choice has no name and nothing happens.
 * A name already in the list leaves the list as it is.
 */
export function attachTag(tags: readonly FormTag[], chosen: ChosenTag | string): FormTag[] | null {
  const name = typeof chosen === 'string' ? chosen : asText(chosen.name);
  if (name === '') return null;
  if (tags.some((tag) => tagRefName(tag) === name)) return [...tags];
  const reference: TagRef =
    typeof chosen === 'string' || chosen._id === undefined ? { name } : { _id: chosen._id, name };
  return [...tags, reference];
}

/** Removes the reference and every other reference to the same tag: same id, or same name without id. */
export function detachTag(tags: readonly FormTag[], removed: FormTag): FormTag[] {
  const id = idOf(removed);
  if (id !== undefined) return tags.filter((tag) => idOf(tag) !== id);
  const name = tagRefName(removed);
  return tags.filter((tag) => idOf(tag) !== undefined || tagRefName(tag) !== name);
}

function parsePrice(text: string): number | undefined {
  const value = Number.parseFloat(text);
  return Number.isFinite(value) ? value : undefined;
}

function draftTag(tag: FormTag): TagRef {
  if (typeof tag === 'string') return { name: tag };
  const record = tag as TagRef & { label?: unknown };
  const name = asText(record.name) || asText(record.label);
  return record._id === undefined ? { name } : { _id: record._id, name };
}

/**
 * The draft to store, or null when the name is blank and nothing is to be saved. A purchase date
 * the user left as it started is left out, so the stored value stays as it is, whatever it holds.
 */
export function buildItemDraft(values: ItemFormValues, item?: Item | null): ItemDraft | null {
  const name = values.name.trim();
  if (name === '') return null;
  const price = parsePrice(values.price);
  const progress = parsePercent(values.progress);
  const purchaseDate =
    values.purchaseDate === utcDay(item?.purchaseDate) ? undefined : dayStart(values.purchaseDate);
  return {
    name,
    type: values.type,
    brand: values.brand.trim(),
    author: values.author.trim(),
    manufacturer: values.manufacturer.trim(),
    image: values.image,
    ...(purchaseDate !== undefined && { purchaseDate }),
    ...(price !== undefined && { price }),
    notes: values.notes.trim(),
    status: values.status.trim(),
    ...(progress !== undefined && { progress }),
    tags: values.tags.map(draftTag),
  };
}
