import { useCallback, useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { errorMessage } from '../../shared/errorMessage';
import {
  createItem,
  deleteItem,
  findItemPlace,
  listItems,
  listTypes,
  updateItem,
  watchLibrary,
  type BulkResult,
  type Item,
  type ItemDraft,
} from '../../store';
import { deleteUndo, insertAt } from '../undo/undoOffers';
import type { UndoOffer } from '../undo/useUndoOffer';
import { afterNextPaint } from '../common/afterNextPaint';

function replaceById(items: Item[], changed: Item): Item[] {
  return items.map((item) => (item._id === changed._id ? changed : item));
}

export interface LibraryOptions {
  /** The question a delete asks first; it goes ahead only when the user agrees. */
  confirmDeleteText: string;
  showUndo: (offer: UndoOffer) => void;
}

// The library as the page shows it: the items and stored types as last loaded or changed here, the
// loading flag and the error text, and every change the page makes to them.
export function useLibrary({ confirmDeleteText, showUndo }: LibraryOptions) {
  const [items, setItems] = useState<Item[]>([]);
  const [storedTypes, setStoredTypes] = useState<string[]>([]);
  const [loading, setLoading] = useState(true);
  const [errorText, setErrorText] = useState('');

  // The first load finds the loading flag set and the error text empty, as a reload leaves them.
  const loadItems = useCallback(
    () =>
      listItems()
        .then(setItems, (error: unknown) => setErrorText(errorMessage(error)))
        .finally(() => setLoading(false)),
    [],
  );

  // A restored backup or another window brings its own types: they are read with the items.
  const loadTypes = useCallback(
    () =>
      listTypes().then(setStoredTypes, (error: unknown) => {
        console.error('Type load failed', error);
      }),
    [],
  );

  const loadAll = useCallback(() => {
    void loadTypes();
    return loadItems();
  }, [loadItems, loadTypes]);

  // The loads start once the loading card is on screen: they may settle at once, before it would
  // ever be drawn, or hold the page for a while with a large library.
  const reloadItems = useCallback(async () => {
    flushSync(() => {
      setLoading(true);
      setErrorText('');
    });
    await afterNextPaint();
    await loadAll();
  }, [loadAll]);

  useEffect(() => {
    let mounted = true;
    void afterNextPaint().then(() => {
      if (mounted) void loadAll();
    });
    return () => {
      mounted = false;
    };
  }, [loadAll]);

  // Reads the items anew without leaving the list.
  const refreshItems = useCallback(
    () => listItems().then(setItems, (error: unknown) => setErrorText(errorMessage(error))),
    [],
  );

  // Another window changed the library: take its items without leaving the list.
  useEffect(
    () =>
      watchLibrary(() => {
        void refreshItems();
        void loadTypes();
      }),
    [refreshItems, loadTypes],
  );

  // Saves a new item (no target) or an edited one, and answers whether it was saved.
  const submitItem = useCallback(async (target: Item | null, draft: ItemDraft) => {
    setErrorText('');
    try {
      if (target) {
        const updated = await updateItem(target._id, draft);
        setItems((current) => replaceById(current, updated));
      } else {
        const created = await createItem(draft);
        setItems((current) => [created, ...current]);
      }
      return true;
    } catch (error) {
      setErrorText(errorMessage(error));
      return false;
    }
  }, []);

  const itemUpdated = useCallback((updated: Item) => {
    setItems((current) => replaceById(current, updated));
  }, []);

  // A change made to many items at once: changed records replace theirs, deleted ones go.
  const bulkChanged = useCallback(({ entries }: BulkResult) => {
    const changed = new Map(entries.map((entry) => [entry.before._id, entry.after]));
    setItems((current) =>
      current.flatMap((item) => {
        if (!changed.has(item._id)) return [item];
        const after = changed.get(item._id);
        return after ? [after] : [];
      }),
    );
  }, []);

  const deleteById = useCallback(
    async (id: Item['_id']) => {
      if (!window.confirm(confirmDeleteText)) return;
      setErrorText('');
      try {
        // Queued right ahead of the delete, so the undo puts back exactly what it removed.
        const [place] = await Promise.all([findItemPlace(id), deleteItem(id)]);
        setItems((current) => current.filter((item) => item._id !== id));
        if (place !== undefined) {
          showUndo(
            deleteUndo(place, (record) =>
              setItems((current) => insertAt(current, record, place.position)),
            ),
          );
        }
      } catch (error) {
        setErrorText(errorMessage(error));
      }
    },
    [confirmDeleteText, showUndo],
  );

  const typeAdded = useCallback(
    (name: string) => setStoredTypes((current) => [...current, name]),
    [],
  );
  const typeRemoved = useCallback(
    (name: string) => setStoredTypes((current) => current.filter((type) => type !== name)),
    [],
  );

  return {
    items,
    storedTypes,
    loading,
    errorText,
    setErrorText,
    reloadItems,
    submitItem,
    itemUpdated,
    refreshItems,
    bulkChanged,
    deleteById,
    typeAdded,
    typeRemoved,
  };
}
