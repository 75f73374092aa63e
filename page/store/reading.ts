import { asArray } from './library';
import type { Item, LibraryDocument, Tag } from './libraryDocument';
import { loadLibrary } from './persistence';
import { runExclusive } from './queue';

// A load may write a fresh or repaired document, so reading waits its turn like any change. Every
// load parses the stored text afresh, so what it hands out is already the caller's own copy.
export function listItems(): Promise<Item[]> {
  return runExclusive(async () => asArray<Item>((await loadLibrary()).items));
}

export function listTags(): Promise<Tag[]> {
  return runExclusive(async () => asArray<Tag>((await loadLibrary()).tags));
}

export function listTypes(): Promise<string[]> {
  return runExclusive(async () => asArray<string>((await loadLibrary()).types));
}

// The whole document, repaired as every load repairs it.
export function readLibrary(): Promise<LibraryDocument> {
  return runExclusive(loadLibrary);
}
