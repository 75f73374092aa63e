import type { Item } from '../../store';
import { tagRefName } from '../common/displayRules';

// The names of the tags the items carry, each once, in the order first met.
export function carriedTagNames(items: readonly Item[]): string[] {
  const names = new Set<string>();
  for (const item of items) {
    if (!Array.isArray(item.tags)) continue;
    for (const tag of item.tags) {
      const name = tagRefName(tag);
      if (name !== '') names.add(name);
    }
  }
  return [...names];
}
