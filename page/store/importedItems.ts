import { insertDrafts, type ItemDraft } from './items';
import type { Item } from './libraryDocument';
import { backend, loadLibrary, saveLibrary, saveLibraryText } from './persistence';
import { runExclusive } from './queue';
import { accountingFor } from './storageAccounting';
import { libraryName } from './storageBackend';
import { currentStorageUsage } from './storageUsage';
import { findStoredPlaces, UndoRefused } from './undo';

// An import refused before anything was written: the library with its new items would take
// more of the storage than the engine grants. Both figures are in the storage meter's units.
export class ImportWontFit extends Error {
  constructor(
    readonly needed: number,
    readonly available: number,
  ) {
    super('Import does not fit in the storage');
    this.name = 'ImportWontFit';
  }
}

// What writing the library as `next` in place of `previous` would add, against what is free.
// The native shell keeps the library in a file without such a limit.
function checkFit(previous: string, next: string): void {
  const usage = currentStorageUsage();
  if (usage === null) return;
  const accounting = accountingFor(location.protocol);
  const needed = accounting.cost(next) - accounting.cost(previous);
  const available = usage.limit - usage.used;
  if (needed > available) throw new ImportWontFit(needed, available);
}

// The spreadsheet import's batch, with the same rules as `insertItems`: new ids and timestamps,
// empty histories, the last draft first in the library. Resolves to the stored records in draft
// order, which is what taking the import back needs: they were built for this call and the
// library they went into is dropped after the write, so they are handed out without a copy.
export function insertImportedItems(drafts: ItemDraft[]): Promise<Item[]> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const previous = (await backend().readText(libraryName)) ?? '';
    const { items } = insertDrafts(library, drafts);
    const next = JSON.stringify(library);
    checkFit(previous, next);
    await saveLibraryText(next);
    return items;
  });
}

// Takes an import back whole: removes exactly the given records, provided each is stored as it
// was inserted; one that was changed or deleted since refuses the undo and nothing is removed.
// They went in at the front, the last first, which is where they are looked for first.
export function removeImportedItems(records: readonly Item[]): Promise<void> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const places = findStoredPlaces(
      library.items,
      records.map((record, index) => ({ record, position: records.length - 1 - index })),
    );
    if (places === undefined) throw new UndoRefused('Imported item changed since');
    const removed = new Set(places);
    library.items = library.items.filter((_item, position) => !removed.has(position));
    await saveLibrary(library);
  });
}
