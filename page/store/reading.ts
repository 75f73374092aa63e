import { asArray, cloneValue } from './library';
import { loadLibrary } from './persistence';
import { runExclusive } from './queue';
import type { Item, Tag } from './libraryDocument';

// A load may write a fresh or repaired document, so reading waits its turn like any change.
export function listItems(): Promise<Item[]> {
  return runExclusive(async () => cloneValue(asArray<Item>((await loadLibrary()).items)));
}

export function listTags(): Promise<Tag[]> {
  return runExclusive(async () => cloneValue(asArray<Tag>((await loadLibrary()).tags)));
}

export function listTypes(): Promise<string[]> {
  return runExclusive(async () => cloneValue(asArray<string>((await loadLibrary()).types)));
}
