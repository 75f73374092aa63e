import type { Item } from '../../store';

const fullWidthForms = /[\uFF01-\uFF5E]/g;
const fullWidthOffset = 0xfee0;

// The form two names share when a user would call them the same: full-width letters, digits and
// signs read as their half-width forms, runs of blanks (the ideographic space among them) count
// as one, the ends are trimmed and case is ignored.
export function nameKey(name: string): string {
  return name
    .replace(fullWidthForms, (found) => String.fromCharCode(found.charCodeAt(0) - fullWidthOffset))
    .replace(/\s+/g, ' ')
    .trim()
    .toLowerCase();
}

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
