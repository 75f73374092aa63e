import { isRecord, type JsonRecord } from '../shared/records';
import { defaultTypes, type LibraryDocument } from './libraryDocument';

export interface NormalizedLibrary {
  data: LibraryDocument;
  mutated: boolean;
}

export function freshLibrary(): LibraryDocument {
  return {
    counters: { item: 0, tag: 0 },
    items: [],
    tags: [],
    types: [...defaultTypes],
    meta: { defaultsSeeded: true },
  };
}

export function asArray<T = unknown>(value: unknown): T[] {
  return Array.isArray(value) ? (value as T[]) : [];
}

// A copy equal to what a save followed by a load gives: dates become their timestamp text,
// absent members drop out, values that are not numbers become null.
export function cloneValue<T>(value: T): T {
  const text = JSON.stringify(value) as string | undefined;
  return text === undefined ? (undefined as T) : (JSON.parse(text) as T);
}

function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

// Only safe integers count: beyond them adding 1 no longer yields a new id.
function largestId(records: unknown[]): number {
  let largest = -Infinity;
  for (const record of records) {
    if (isRecord(record) && Number.isSafeInteger(record._id) && (record._id as number) > largest) {
      largest = record._id as number;
    }
  }
  return largest;
}

function repairCounters(
  stored: unknown,
  items: unknown[],
  tags: unknown[],
): { counters: JsonRecord; mutated: boolean } {
  let mutated = !isRecord(stored);
  const counters: JsonRecord = isRecord(stored) ? { ...stored } : { item: 0, tag: 0 };
  const records: Record<'item' | 'tag', unknown[]> = { item: items, tag: tags };
  for (const kind of ['item', 'tag'] as const) {
    if (!isFiniteNumber(counters[kind])) {
      counters[kind] = 0;
      mutated = true;
    }
    // A counter below an id already in use would hand that id out again.
    const largest = largestId(records[kind]);
    if (largest > (counters[kind] as number)) {
      counters[kind] = largest;
      mutated = true;
    }
  }
  return { counters, mutated };
}

function seedTypes(storedTypes: unknown): unknown[] {
  return [...new Set([...defaultTypes, ...asArray(storedTypes)])];
}

// The repair every loaded document goes through. The input is left untouched; existing
// top-level members keep their order and members this format does not define are kept.
export function normalizeLibrary(parsed: unknown): NormalizedLibrary {
  if (!isRecord(parsed)) return { data: freshLibrary(), mutated: false };

  const items = asArray(parsed.items);
  const tags = asArray(parsed.tags);
  const repaired = repairCounters(parsed.counters, items, tags);
  let mutated = repaired.mutated;

  let meta: JsonRecord;
  if (isRecord(parsed.meta)) {
    meta = { ...parsed.meta };
  } else {
    meta = { defaultsSeeded: false };
    mutated = true;
  }

  let types: unknown[];
  if (meta.defaultsSeeded) {
    types = asArray(parsed.types);
  } else {
    types = seedTypes(parsed.types);
    meta.defaultsSeeded = true;
    mutated = true;
  }

  const data: JsonRecord = { ...parsed };
  const members: JsonRecord = { counters: repaired.counters, items, tags, types, meta };
  for (const [key, value] of Object.entries(members)) data[key] = value;
  return { data: data as LibraryDocument, mutated };
}
