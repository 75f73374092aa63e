import { toNumberValue } from '../shared/numbers';
import { clampProgress } from '../shared/percent';
import { isRecord } from '../shared/records';
import { nextId } from './ids';
import { asArray, cloneValue } from './library';
import type { Item, LibraryDocument, ProgressEntry } from './libraryDocument';
import { loadLibrary, saveLibrary } from './persistence';
import { runExclusive } from './queue';
import { normalizeTagRefs } from './tagRefs';

// The members of a new item as the editor and the import give them.
export interface ItemDraft {
  name?: string;
  type?: string;
  brand?: string;
  author?: string;
  manufacturer?: string;
  image?: string;
  purchaseDate?: Date | string | null;
  price?: number;
  notes?: string;
  status?: string;
  progress?: number;
  tags?: unknown[];
}

// Members that are null or absent leave the stored value alone.
export type ItemPatch = { [Member in keyof ItemDraft]?: ItemDraft[Member] | null } & {
  progressNote?: string | null;
};

// Members the store owns: a patch cannot change an item's identity or its history.
const storeOwnedMembers: ReadonlySet<string> = new Set(['_id', 'createdAt', 'progressHistory']);

export function findItemIndex(library: LibraryDocument, id: unknown): number {
  const itemId = toNumberValue(id);
  return library.items.findIndex((item) => item?._id === itemId);
}

// A draft member as a save and a load give it back: texts, truth values, numbers and dates,
// which is what drafts hold, are turned here; anything else goes through JSON itself, which also
// refuses what it cannot store. Undefined means the member drops out.
function storedMember(value: unknown): unknown {
  if (typeof value === 'string' || typeof value === 'boolean' || value === null) return value;
  // Adding 0 turns -0 into 0, as JSON text does.
  if (typeof value === 'number') return Number.isFinite(value) ? value + 0 : null;
  if (value instanceof Date) return value.toJSON();
  return cloneValue(value);
}

// The store's own members of a new item, which are plain values by construction.
const builtMembers: ReadonlySet<string> = new Set([
  '_id',
  'tags',
  'progressHistory',
  'createdAt',
  'updatedAt',
]);

// A plain copy of the draft with the store's own members set over it, equal to what a save and a
// load give back, without a JSON round trip for the whole item: an import builds thousands.
// Throws for a draft that is not a record or cannot be stored as JSON.
function buildItem(draft: ItemDraft, id: number, instant: string, history: ProgressEntry[]): Item {
  if (!isRecord(draft)) {
    throw new TypeError('Item draft must be a record');
  }
  const item: Record<string, unknown> = {
    ...draft,
    _id: id,
    tags: normalizeTagRefs(draft.tags),
    progressHistory: history,
    createdAt: instant,
    updatedAt: instant,
  };
  for (const member of Object.keys(item)) {
    if (builtMembers.has(member)) continue;
    const value = storedMember(item[member]);
    if (value === undefined) delete item[member];
    else item[member] = value;
  }
  return item as Item;
}

export function createItem(draft: ItemDraft): Promise<Item> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const id = nextId(library, 'item');
    const instant = new Date().toISOString();
    const progress = clampProgress(draft.progress);
    const history: ProgressEntry[] =
      progress === undefined ? [] : [{ timestamp: instant, progress, notes: '' }];
    const item = buildItem(draft, id, instant, history);
    if (progress === undefined) delete item.progress;
    else item.progress = progress;
    library.items.unshift(item);
    await saveLibrary(library);
    return cloneValue(item);
  });
}

function applyPatch(stored: Item, patch: ItemPatch): Item {
  const item: Item & Record<string, unknown> = { ...stored };
  for (const [member, value] of Object.entries(patch)) {
    if (value === null || value === undefined) continue;
    if (member === 'progressNote' || storeOwnedMembers.has(member)) continue;
    if (member === 'tags') {
      item.tags = normalizeTagRefs(value);
    } else if (member === 'progress') {
      const progress = clampProgress(value);
      if (progress === undefined || progress === stored.progress) continue;
      const notes = typeof patch.progressNote === 'string' ? patch.progressNote.trim() : '';
      const entry = { timestamp: new Date().toISOString(), progress, notes };
      item.progressHistory = [...asArray<ProgressEntry>(stored.progressHistory), entry];
      item.progress = progress;
    } else {
      item[member] = value;
    }
  }
  item.updatedAt = new Date().toISOString();
  return cloneValue(item);
}

export function updateItem(id: unknown, patch: ItemPatch = {}): Promise<Item> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const index = findItemIndex(library, id);
    if (index < 0) throw new Error('Item not found');
    const item = applyPatch(library.items[index], patch ?? {});
    library.items[index] = item;
    await saveLibrary(library);
    return cloneValue(item);
  });
}

export function deleteItem(id: unknown): Promise<void> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const index = findItemIndex(library, id);
    if (index < 0) throw new Error('Item not found');
    library.items.splice(index, 1);
    await saveLibrary(library);
  });
}

export interface InsertResult {
  success: number;
  failed: number;
}

export interface InsertedDrafts {
  items: Item[];
  failed: number;
}

// The import's batch, put at the front of the loaded library, the last draft first. Progress is
// stored as given (the import has limited it) and starts no history. A draft that cannot become
// an item is counted and skipped; its id is not handed out again.
export function insertDrafts(library: LibraryDocument, drafts: ItemDraft[]): InsertedDrafts {
  const inserted: InsertedDrafts = { items: [], failed: 0 };
  for (const draft of asArray<ItemDraft>(drafts)) {
    const id = nextId(library, 'item');
    try {
      inserted.items.push(buildItem(draft, id, new Date().toISOString(), []));
    } catch {
      inserted.failed += 1;
    }
  }
  // Put in front once: one item at a time moved the whole library along for every draft.
  library.items = [...inserted.items.slice().reverse(), ...library.items];
  return inserted;
}

// One load and one save for all drafts.
export function insertItems(drafts: ItemDraft[]): Promise<InsertResult> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const { items, failed } = insertDrafts(library, drafts);
    await saveLibrary(library);
    return { success: items.length, failed };
  });
}
