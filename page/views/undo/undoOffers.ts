import type { FinishedRestore } from '../../io/importFile';
import { formatTemplate } from '../../shared/template';
import {
  putItemBack,
  putLibraryTextBack,
  removeImportedItems,
  undoBulkChange,
  type BulkResult,
  type Item,
  type ItemPlace,
} from '../../store';
import { undoTexts } from './undoTexts';
import type { UndoOffer } from './useUndoOffer';

const deleteUndoMs = 10_000;
const restoreUndoMs = 30_000;
const importUndoMs = 30_000;
const bulkUndoMs = 30_000;

// A delete is taken back into the store and into the root view's list, at the place it had in both.
export function deleteUndo(place: ItemPlace, putBackInList: (item: Item) => void): UndoOffer {
  return {
    kind: 'delete',
    lifetimeMs: deleteUndoMs,
    describe: (language) =>
      formatTemplate(undoTexts[language].deleted, { name: place.record.name ?? '' }),
    undo: async () => putBackInList(await putItemBack(place)),
  };
}

// A restore is taken back by writing the earlier text; the list is then read anew.
export function restoreUndo(restore: FinishedRestore, reload: () => Promise<void>): UndoOffer {
  return {
    kind: 'restore',
    lifetimeMs: restoreUndoMs,
    describe: (language) =>
      formatTemplate(undoTexts[language].restored, { count: restore.itemCount }),
    undo: async () => {
      await putLibraryTextBack(restore.previous, restore.restored);
      await reload();
    },
  };
}

// A spreadsheet import is taken back whole by removing exactly the records it stored; the list is
// then read anew.
export function importUndo(records: readonly Item[], reload: () => Promise<void>): UndoOffer {
  return {
    kind: 'import',
    lifetimeMs: importUndoMs,
    describe: (language) => formatTemplate(undoTexts[language].imported, { count: records.length }),
    undo: async () => {
      await removeImportedItems(records);
      await reload();
    },
  };
}

// A change made to many items at once is taken back whole; the list then reads the items anew.
export function bulkUndo(result: BulkResult, reload: () => Promise<void>): UndoOffer {
  const deleted = result.change.kind === 'delete';
  return {
    kind: 'bulk',
    lifetimeMs: bulkUndoMs,
    describe: (language) =>
      formatTemplate(undoTexts[language][deleted ? 'bulkDeleted' : 'bulkChanged'], {
        count: result.entries.length,
      }),
    undo: async () => {
      await undoBulkChange(result);
      await reload();
    },
  };
}

export function insertAt(items: readonly Item[], item: Item, position: number): Item[] {
  const copy = [...items];
  copy.splice(Math.min(position, copy.length), 0, item);
  return copy;
}
