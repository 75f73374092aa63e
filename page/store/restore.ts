import { isRecord } from '../shared/records';
import { asArray, cloneValue } from './library';
import { saveLibrary } from './persistence';
import { runExclusive } from './queue';
import type { Item, LibraryDocument, Tag } from './libraryDocument';

function memberOf(value: unknown, key: string): unknown {
  return isRecord(value) ? value[key] : undefined;
}

// Builds the stored document from a backup member by member; records are taken as they are,
// and the repair on the next load deals with counters and types.
export function restoredDocument(backup: Record<string, unknown>): LibraryDocument {
  const counters = backup.counters;
  const seeded = memberOf(backup.meta, 'defaultsSeeded');
  return {
    counters: {
      item: (memberOf(counters, 'item') ?? 0) as number,
      tag: (memberOf(counters, 'tag') ?? 0) as number,
    },
    items: asArray<Item>(backup.items),
    tags: asArray<Tag>(backup.tags),
    types: asArray<string>(backup.types),
    meta: { defaultsSeeded: seeded ?? true },
  };
}

// The stored library is replaced whole by the backup's document; a refused write leaves it as
// it was.
export function replaceLibrary(backup: Record<string, unknown>): Promise<LibraryDocument> {
  return runExclusive(async () => {
    const library = restoredDocument(backup);
    await saveLibrary(library);
    return cloneValue(library);
  });
}
