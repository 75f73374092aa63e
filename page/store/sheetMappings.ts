import { notifyStorageChanged } from './storageChanges';

// The spreadsheet import's remembered column choices, keyed by the header row they were made
// for. Kept apart from the library, newest last, and few, so the key stays small.
export const sheetMappingsKey = 'curiotheque_sheet_mappings';
const keptMappings = 20;

type Entry = [string, unknown];

// A convenience like the language: unreadable stored text reads as nothing remembered.
function readEntries(): Entry[] {
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(sheetMappingsKey) ?? '[]');
    if (!Array.isArray(stored)) return [];
    return stored.filter(
      (entry): entry is Entry =>
        Array.isArray(entry) && entry.length === 2 && typeof entry[0] === 'string',
    );
  } catch {
    return [];
  }
}

// What was remembered for the header row, unchecked: the reader knows its shape.
export function readSheetMapping(headerKey: string): unknown {
  return readEntries().find(([key]) => key === headerKey)?.[1];
}

// Remembers a mapping for the header row, or forgets it when given none. A storage that refuses
// leaves the remembered choices as they were.
export function storeSheetMapping(headerKey: string, mapping: unknown): void {
  const entries = readEntries().filter(([key]) => key !== headerKey);
  if (mapping !== undefined) entries.push([headerKey, mapping]);
  try {
    if (entries.length === 0) localStorage.removeItem(sheetMappingsKey);
    else localStorage.setItem(sheetMappingsKey, JSON.stringify(entries.slice(-keptMappings)));
  } catch (error) {
    console.warn('Spreadsheet mapping not stored', error);
  }
  notifyStorageChanged();
}
