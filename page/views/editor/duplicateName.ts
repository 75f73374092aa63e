import { nameKey } from '../../shared/nameKey';
import type { Item } from '../../store';

export type NameIndex = ReadonlyMap<string, Item>;

// Built once per opening of the editor, so each keystroke costs one lookup. The item being
// edited is left out; among items of the same name the first in the list is named.
export function nameIndex(items: readonly Item[], editedId?: unknown): NameIndex {
  const index = new Map<string, Item>();
  for (const item of items) {
    if (typeof item?.name !== 'string' || (editedId !== undefined && item._id === editedId)) {
      continue;
    }
    const key = nameKey(item.name);
    if (key !== '' && !index.has(key)) index.set(key, item);
  }
  return index;
}

export function duplicateOf(index: NameIndex, typedName: string): Item | undefined {
  const key = nameKey(typedName);
  return key === '' ? undefined : index.get(key);
}
