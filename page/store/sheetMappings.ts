import { webKitAccounting } from './storageAccounting';
import { notifyStorageChanged } from './storageChanges';

// The spreadsheet import's remembered column choices, keyed by a short name of the header row
// they were made for. Kept apart from the library, newest last, few and small: every byte they
// take is one the library cannot have.
export const sheetMappingsKey = 'curiotheque_sheet_choices';
// The first shape, keyed by the whole header row's text, which grew with wide files: read once,
// then replaced by the small one.
export const legacySheetMappingsKey = 'curiotheque_sheet_mappings';
const keptMappings = 20;
// The most the memory may cost, its key included, as WebKit charges it (the dearer engine).
export const sheetMappingsBudget = 16 * 1024;

export type SheetMappingEntry = [string, unknown];

// A convenience like the language: unreadable stored text reads as nothing remembered.
function readEntries(key: string): SheetMappingEntry[] {
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(key) ?? '[]');
    if (!Array.isArray(stored)) return [];
    return stored.filter(
      (entry): entry is SheetMappingEntry =>
        Array.isArray(entry) && entry.length === 2 && typeof entry[0] === 'string',
    );
  } catch {
    return [];
  }
}

// The newest entries whose text keeps within the budget, or null when not even the newest does.
function fittingText(entries: readonly SheetMappingEntry[]): string | null {
  const keyCost = webKitAccounting.cost(sheetMappingsKey);
  for (let first = Math.max(0, entries.length - keptMappings); first < entries.length; first += 1) {
    const text = JSON.stringify(entries.slice(first));
    if (keyCost + webKitAccounting.cost(text) <= sheetMappingsBudget) return text;
  }
  return null;
}

function writeText(text: string | null): void {
  if (text === null) localStorage.removeItem(sheetMappingsKey);
  else localStorage.setItem(sheetMappingsKey, text);
}

// What was remembered for the header row, unchecked: the reader knows its shape.
export function readSheetMapping(headerKey: string): unknown {
  return readEntries(sheetMappingsKey).find(([key]) => key === headerKey)?.[1];
}

// Remembers a mapping for the header row, or forgets it when given none. A storage that refuses
// leaves the remembered choices as they were; nothing here ever fails the caller.
export function storeSheetMapping(headerKey: string, mapping: unknown): void {
  try {
    const others = readEntries(sheetMappingsKey).filter(([key]) => key !== headerKey);
    if (mapping === undefined) writeText(fittingText(others));
    // A mapping too large for the memory on its own is not remembered; the others stay.
    else writeText(fittingText([...others, [headerKey, mapping]]) ?? fittingText(others));
  } catch (error) {
    console.warn('Spreadsheet mapping not stored', error);
  }
  notifyStorageChanged();
}

// Moves what the first shape remembered into this one, each entry converted by the reader (or
// dropped), older than anything already here, and gives the first shape's room back.
export function migrateSheetMappings(
  convert: (entry: SheetMappingEntry) => SheetMappingEntry | undefined,
): void {
  try {
    if (localStorage.getItem(legacySheetMappingsKey) === null) return;
    const moved = readEntries(legacySheetMappingsKey)
      .map(convert)
      .filter((entry) => entry !== undefined);
    const current = readEntries(sheetMappingsKey);
    const kept = moved.filter(([key]) => !current.some(([currentKey]) => currentKey === key));
    // Removed first: the small text then always finds room.
    localStorage.removeItem(legacySheetMappingsKey);
    writeText(fittingText([...kept, ...current]));
  } catch (error) {
    console.warn('Spreadsheet mappings not moved', error);
  }
  notifyStorageChanged();
}

// Gives the memory's room to the library when a save would otherwise fail; says whether there was
// anything to give.
export function forgetSheetMappings(): boolean {
  try {
    const held = [sheetMappingsKey, legacySheetMappingsKey].filter(
      (key) => localStorage.getItem(key) !== null,
    );
    for (const key of held) localStorage.removeItem(key);
    if (held.length > 0) notifyStorageChanged();
    return held.length > 0;
  } catch {
    return false;
  }
}
