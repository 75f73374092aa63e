import { isRecord } from '../shared/records';
import { findItemIndex } from './items';
import { cloneValue } from './library';
import { backend, loadLibrary, saveLibrary } from './persistence';
import { runExclusive } from './queue';
import { libraryName } from './storageBackend';
import type { Item } from './libraryDocument';

// An undo that would overwrite something newer is refused rather than done.
export class UndoRefused extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'UndoRefused';
  }
}

export interface ItemPlace {
  record: Item;
  position: number;
}

// The indexes in `items` of each record id, in order.
export function indexesById(items: readonly unknown[]): Map<unknown, number[]> {
  const indexes = new Map<unknown, number[]>();
  items.forEach((item, index) => {
    if (!isRecord(item)) return;
    const found = indexes.get(item._id);
    if (found === undefined) indexes.set(item._id, [index]);
    else found.push(index);
  });
  return indexes;
}

// Where each record stands in `items` now, provided every one is stored exactly as given (the same
// JSON text); undefined when any is not. A record is looked for at its recorded index first, where
// it still is unless items were added or removed in front of it, and otherwise among the items of
// its id, so no search walks the library once per record. Each stored item stands for one record.
export function findStoredPlaces(
  items: readonly unknown[],
  places: readonly ItemPlace[],
): number[] | undefined {
  const taken = new Set<number>();
  let byId: Map<unknown, number[]> | undefined;
  const found: number[] = [];
  for (const { record, position } of places) {
    const text = JSON.stringify(record);
    const holds = (index: number) => !taken.has(index) && JSON.stringify(items[index]) === text;
    let index = holds(position) ? position : undefined;
    if (index === undefined) {
      byId ??= indexesById(items);
      index = byId.get(record._id)?.find(holds);
    }
    if (index === undefined) return undefined;
    taken.add(index);
    found.push(index);
  }
  return found;
}

// The stored record and its index in `items`, read just before a delete so the delete can be
// taken back exactly; undefined when no such item is stored.
export function findItemPlace(id: unknown): Promise<ItemPlace | undefined> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const position = findItemIndex(library, id);
    if (position < 0) return undefined;
    return { record: cloneValue(library.items[position]), position };
  });
}

// Puts a deleted record back where it stood. The id counter stays as it is: the id was handed out
// once and is simply in use again. Refused when an item of that id is stored again.
export function putItemBack({ record, position }: ItemPlace): Promise<Item> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    if (findItemIndex(library, record._id) >= 0) throw new UndoRefused('Item already exists');
    library.items.splice(Math.min(position, library.items.length), 0, cloneValue(record));
    await saveLibrary(library);
    return cloneValue(record);
  });
}

// The stored text as it stands, byte for byte; null when nothing is stored.
export function readLibraryText(): Promise<string | null> {
  return runExclusive(() => backend().readText(libraryName));
}

// Writes back the text stored before a restore, provided the library still holds what the
// restore left; anything else was changed since and is not overwritten.
export function putLibraryTextBack(previous: string, expected: string): Promise<void> {
  return runExclusive(async () => {
    const current = await backend().readText(libraryName);
    if (current !== expected) throw new UndoRefused('Library changed since');
    await backend().writeText(libraryName, previous);
  });
}
