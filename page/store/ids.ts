import type { LibraryDocument } from './types';

// Counters only grow, so an id is never handed out twice, also after a deletion.
export function nextId(library: LibraryDocument, kind: 'item' | 'tag'): number {
  library.counters[kind] += 1;
  return library.counters[kind];
}
