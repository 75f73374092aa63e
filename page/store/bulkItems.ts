import { toNumberValue } from '../shared/numbers';
import { asText, isRecord } from '../shared/records';
import { cloneValue } from './library';
import type { Item, LibraryDocument, TagRef } from './libraryDocument';
import { loadLibrary, saveLibrary } from './persistence';
import { runExclusive } from './queue';
import { findStoredPlaces, indexesById, UndoRefused } from './undo';

// One change made to many items at once.
export type BulkChange =
  | { kind: 'type'; type: string }
  | { kind: 'status'; status: string }
  | { kind: 'addTag'; tag: TagRef }
  | { kind: 'removeTag'; name: string }
  | { kind: 'delete' };

// An item as it was before the change and as the change left it (null when deleted), with its
// index in `items` before the change.
export interface BulkEntry {
  before: Item;
  after: Item | null;
  position: number;
}

type ChangedEntry = BulkEntry & { after: Item };

// What a bulk change did, which is all that taking it back needs: its entries in the order of
// their positions. Items the change left as they were are not in it.
export interface BulkResult {
  change: BulkChange;
  entries: BulkEntry[];
}

function tagName(tag: unknown): string {
  if (typeof tag === 'string') return tag;
  return isRecord(tag) && typeof tag.name === 'string' ? tag.name : '';
}

function tagsOf(item: Item): unknown[] {
  return Array.isArray(item.tags) ? item.tags : [];
}

// The changed copy of an item, or undefined when the change leaves it as it is. It shares the
// members it does not change with the item, which is no longer stored once it is replaced.
function changedItem(
  item: Item,
  change: Exclude<BulkChange, { kind: 'delete' }>,
  updatedAt: string,
): Item | undefined {
  const copy: Item = { ...item };
  switch (change.kind) {
    case 'type':
      if (item.type === change.type) return undefined;
      copy.type = change.type;
      break;
    case 'status':
      // Clearing a status that is absent or empty changes nothing.
      if (asText(item.status) === change.status) return undefined;
      copy.status = change.status;
      break;
    case 'addTag': {
      const tags = tagsOf(item);
      if (tags.some((tag) => tagName(tag) === change.tag.name)) return undefined;
      copy.tags = [...tags, cloneValue(change.tag)] as TagRef[];
      break;
    }
    case 'removeTag': {
      const tags = tagsOf(item);
      const kept = tags.filter((tag) => tagName(tag) !== change.name);
      if (kept.length === tags.length) return undefined;
      copy.tags = kept as TagRef[];
      break;
    }
  }
  copy.updatedAt = updatedAt;
  return copy;
}

// The loaded library is this operation's own and is dropped after the save, so its items go into
// the entries as they are, without a copy.
function applyChange(library: LibraryDocument, wanted: Set<number>, change: BulkChange) {
  const entries: BulkEntry[] = [];
  // One change, one moment: every item it changes gets the same time.
  const updatedAt = new Date().toISOString();
  library.items.forEach((item, position) => {
    if (!isRecord(item) || !wanted.has(item._id as number)) return;
    if (change.kind === 'delete') {
      entries.push({ before: item, after: null, position });
      return;
    }
    const changed = changedItem(item, change, updatedAt);
    if (changed === undefined) return;
    entries.push({ before: item, after: changed, position });
    library.items[position] = changed;
  });
  if (change.kind === 'delete') {
    const removed = new Set(entries.map((entry) => entry.position));
    library.items = library.items.filter((_item, position) => !removed.has(position));
  }
  return entries;
}

// Applies one change to every stored item with one of the ids, as stored now: one load and one
// save whatever the count. Ids that are no longer stored are passed over. When the save is refused
// nothing is stored and the failure comes back.
export function changeItems(ids: readonly unknown[], change: BulkChange): Promise<BulkResult> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const wanted = new Set(ids.map((id) => toNumberValue(id)));
    const entries = applyChange(library, wanted, change);
    if (entries.length > 0) await saveLibrary(library);
    return { change, entries };
  });
}

// The deleted records back at their former indexes, which rise through `deleted` as the change
// recorded them; one that stood past the end now goes at the end. One pass, where a splice for
// each would move the rest of the library along every time.
function withDeletedBack(items: readonly unknown[], deleted: readonly BulkEntry[]): Item[] {
  const merged: unknown[] = [];
  let next = 0;
  for (const { before, position } of deleted) {
    while (merged.length < position && next < items.length) merged.push(items[next++]);
    merged.push(before);
  }
  return [...merged, ...items.slice(next)] as Item[];
}

// Puts every item of a bulk change back as it was: changed ones in place, deleted ones at their
// former indexes, the id counter untouched. Refused, with nothing written, when any of them was
// changed, deleted or stored again since. The records go back as the change kept them: nothing
// alters them, and the library they go into is dropped once written.
export function undoBulkChange({ entries }: BulkResult): Promise<void> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const changed = entries.filter((entry): entry is ChangedEntry => entry.after !== null);
    const deleted = entries.filter((entry) => entry.after === null);
    const places = findStoredPlaces(
      library.items,
      changed.map(({ after, position }) => ({ record: after, position })),
    );
    if (places === undefined) throw new UndoRefused('Changed item changed since');
    if (deleted.length > 0) {
      const stored = indexesById(library.items);
      if (deleted.some(({ before }) => stored.has(before._id))) {
        throw new UndoRefused('Deleted item stored again');
      }
    }
    places.forEach((place, index) => {
      library.items[place] = changed[index].before;
    });
    if (deleted.length > 0) library.items = withDeletedBack(library.items, deleted);
    await saveLibrary(library);
  });
}
