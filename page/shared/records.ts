// How views read stored records. A restored backup is stored as it came, so a list may hold
// entries that are no records and a member may hold any JSON value, even a record whose own
// "toString" member is no function. Views read every member through these rules.

export type JsonRecord = Record<string, unknown>;

export function isRecord(value: unknown): value is JsonRecord {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

// The entries of a list that are records, in order; a value that is no list has none.
export function recordsOf<T extends object = JsonRecord>(list: unknown): T[] {
  return Array.isArray(list) ? (list.filter(isRecord) as T[]) : [];
}

// The entries of a list that are texts, in order; a value that is no list has none.
export function textsOf(list: unknown): string[] {
  return Array.isArray(list)
    ? list.filter((entry): entry is string => typeof entry === 'string')
    : [];
}

// A member as text: absent and null read as the empty text, and so does a value whose
// conversion to text fails.
export function asText(value: unknown): string {
  if (value === undefined || value === null) return '';
  if (typeof value === 'string') return value;
  try {
    return String(value);
  } catch {
    return '';
  }
}
