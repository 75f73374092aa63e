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
