import type { LibraryDocument } from './libraryDocument';

// Counters only grow, so an id is never handed out twice, also after a deletion. Past the safe
// integers adding one no longer changes the number, so an id there could repeat: refuse instead.
export function nextId(library: LibraryDocument, kind: 'item' | 'tag'): number {
  const id = library.counters[kind] + 1;
  if (id > Number.MAX_SAFE_INTEGER) throw new Error('Id counter exhausted');
  library.counters[kind] = id;
  return id;
}
