import { useCallback, useEffect, useMemo, useState } from 'react';
import { flushSync } from 'react-dom';
import { errorMessage } from '../../shared/errorMessage';
import { languageTag } from '../../shared/language';
import { asText } from '../../shared/records';
import {
  createItem,
  deleteItem,
  findItemPlace,
  listItems,
  listTypes,
  updateItem,
  watchLibrary,
  type Item,
  type ItemDraft,
} from '../../store';
import { afterNextPaint } from './afterNextPaint';
import { AppHeader } from './AppHeader';
import { progressActions, storageActions, tagActions, typeActions } from './dialogActions';
import { ErrorCard } from './ErrorCard';
import { headerFileHandlers } from '../transfer/headerFiles';
import { ItemForm } from '../editor/ItemForm';
import { ItemList } from '../list/ItemList';
import { filterTypes, inUseTypes, visibleItems, type SortKey } from '../list/listDerivations';
import { mainTexts } from '../common/mainTexts';
import { ProgressTracker } from '../tracker/ProgressTracker';
import { shortcutTexts } from '../shortcuts/shortcutTexts';
import { StorageDialog } from '../storage/StorageDialog';
import { StorageMeter } from '../storage/StorageMeter';
import { TypeManager } from '../itemTypes/TypeManager';
import { UndoNotice } from '../undo/UndoNotice';
import { deleteUndo, insertAt, restoreUndo } from '../undo/undoOffers';
import { useAutoBackup } from '../transfer/useAutoBackup';
import { useHeaderVisibility } from './useHeaderVisibility';
import { useKeyboardShortcuts } from '../shortcuts/useKeyboardShortcuts';
import { useLanguage } from './useLanguage';
import { useSettledText } from '../list/useSettledText';
import { useUndoOffer } from '../undo/useUndoOffer';

interface DialogState {
  isOpen: boolean;
  target: Item | null;
  instance: number;
}

const closedDialog: DialogState = { isOpen: false, target: null, instance: 0 };

function openDialog(target: Item | null) {
  return (state: DialogState): DialogState => ({
    isOpen: true,
    target,
    instance: state.instance + 1,
  });
}

function closeDialog(state: DialogState): DialogState {
  return { ...state, isOpen: false, target: null };
}

function replaceById(items: Item[], changed: Item): Item[] {
  return items.map((item) => (item._id === changed._id ? changed : item));
}

export function AppShell() {
  const [items, setItems] = useState<Item[]>([]);
  const [loading, setLoading] = useState(true);
  const [errorText, setErrorText] = useState('');
  const [editor, setEditor] = useState(closedDialog);
  const [tracker, setTracker] = useState(closedDialog);
  const [autoBackupNotice, setAutoBackupNotice] = useState('');
  const [searchText, setSearchText] = useState('');
  const [typeFilter, setTypeFilter] = useState('');
  const [sortKey, setSortKey] = useState<SortKey>('createdAt');
  const [storedTypes, setStoredTypes] = useState<string[]>([]);
  const [typeManagerOpen, setTypeManagerOpen] = useState(false);
  const [newTypeName, setNewTypeName] = useState('');
  const [typeError, setTypeError] = useState('');
  const [storageOpen, setStorageOpen] = useState(false);

  // Start-up runs in the order of these hooks: language, scroll listener, automatic backup, loads.
  const [language, toggleLanguage] = useLanguage();
  const headerVisible = useHeaderVisibility();
  useAutoBackup(language, setAutoBackupNotice);
  const texts = mainTexts[language];
  const undo = useUndoOffer();
  const showUndo = undo.show;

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

  // Another window changed the library: take its items without leaving the list.
  useEffect(
    () =>
      watchLibrary(() => {
        listItems().then(setItems, (error: unknown) => setErrorText(errorMessage(error)));
        void loadTypes();
      }),
    [loadTypes],
  );

  const shownTypes = useMemo(() => filterTypes(storedTypes, items), [storedTypes, items]);
  const usedTypes = useMemo(() => inUseTypes(items), [items]);
  // A filter on a type that is no longer offered would hide everything behind "all types".
  const activeTypeFilter = shownTypes.includes(typeFilter) ? typeFilter : '';
  const listSearchText = useSettledText(searchText);
  const shownItems = useMemo(
    () =>
      visibleItems(items, {
        searchText: listSearchText,
        typeFilter: activeTypeFilter,
        sortKey,
        language,
      }),
    [items, listSearchText, activeTypeFilter, sortKey, language],
  );

  const openEditor = useCallback((item?: Item) => setEditor(openDialog(item ?? null)), []);
  const closeEditor = useCallback(() => setEditor(closeDialog), []);
  const openTracker = useCallback((item: Item) => setTracker(openDialog(item)), []);
  const closeTracker = useCallback(() => setTracker(closeDialog), []);
  const openTypeManager = useCallback(() => setTypeManagerOpen(true), []);
  const openNewItem = useCallback(() => openEditor(), [openEditor]);
  useKeyboardShortcuts(openNewItem);

  const submitItem = useCallback(
    async (draft: ItemDraft): Promise<boolean> => {
      setErrorText('');
      try {
        if (editor.target) {
          const updated = await updateItem(editor.target._id, draft);
          setItems((current) => replaceById(current, updated));
        } else {
          const created = await createItem(draft);
          setItems((current) => [created, ...current]);
        }
        closeEditor();
        return true;
      } catch (error) {
        setErrorText(errorMessage(error));
        return false;
      }
    },
    [editor.target, closeEditor],
  );

  const onItemUpdated = useCallback((updated: Item) => {
    setItems((current) => replaceById(current, updated));
    setTracker((state) => ({ ...state, target: updated }));
  }, []);

  const confirmText = texts.confirmDelete;
  const deleteById = useCallback(
    async (id: Item['_id']) => {
      if (!window.confirm(confirmText)) return;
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
    [confirmText, showUndo],
  );

  const { backup, importChosenFile } = headerFileHandlers({
    texts,
    setErrorText,
    reloadItems,
    onRestored: (restore) => showUndo(restoreUndo(restore, reloadItems)),
  });

  let main;
  if (loading) {
    main = <div className="status-card">{texts.loading}</div>;
  } else if (errorText !== '') {
    main = <ErrorCard language={language} message={errorText} onRetry={() => void reloadItems()} />;
  } else {
    main = (
      <ItemList
        items={shownItems}
        language={language}
        filterTypes={shownTypes}
        typeFilter={activeTypeFilter}
        searchText={searchText}
        sortKey={sortKey}
        onTypeFilterChange={setTypeFilter}
        onSearchTextChange={setSearchText}
        onSortKeyChange={setSortKey}
        onManageTypes={openTypeManager}
        onEdit={openEditor}
        onTrack={openTracker}
        onDelete={deleteById}
        storageMeter={<StorageMeter language={language} onOpen={() => setStorageOpen(true)} />}
      />
    );
  }

  return (
    // The document keeps lang="en"; naming the interface language here lets the engine pick a
    // Chinese face (with its real bold) and tells assistive technology how to read the text.
    <div className="app-shell" lang={languageTag(language)}>
      <AppHeader
        language={language}
        visible={headerVisible}
        autoBackupNotice={autoBackupNotice}
        onToggleLanguage={toggleLanguage}
        onAddItem={() => openEditor()}
        onBackup={backup}
        onImportFile={importChosenFile}
      />
      <main className="app-main">{main}</main>
      <footer className="app-footer">{texts.footer}</footer>
      <p className="shortcut-help">{shortcutTexts[language].shortcuts}</p>
      <UndoNotice
        state={undo.state}
        language={language}
        onUndo={() => void undo.take()}
        onDismiss={undo.dismiss}
      />
      <ItemForm
        key={editor.instance}
        tagActions={tagActions}
        isOpen={editor.isOpen}
        onClose={closeEditor}
        onSubmit={submitItem}
        item={editor.target}
        availableTypes={shownTypes}
        knownItems={items}
        language={language}
      />
      <ProgressTracker
        key={`${asText(tracker.target?._id) || 'none'}-${tracker.instance}`}
        actions={progressActions}
        isOpen={tracker.isOpen}
        onClose={closeTracker}
        item={tracker.target}
        onItemUpdated={onItemUpdated}
        language={language}
      />
      {storageOpen && (
        <StorageDialog
          actions={storageActions}
          language={language}
          items={items}
          onClose={() => setStorageOpen(false)}
          onEditItem={(item) => {
            setStorageOpen(false);
            openEditor(item);
          }}
          onBackup={backup}
          onCoversReplaced={() => void reloadItems()}
        />
      )}
      {typeManagerOpen && (
        <TypeManager
          actions={typeActions}
          language={language}
          storedTypes={storedTypes}
          inUseTypes={usedTypes}
          newTypeName={newTypeName}
          typeError={typeError}
          onNewTypeNameChange={setNewTypeName}
          onTypeErrorChange={setTypeError}
          onTypeAdded={(name) => setStoredTypes((current) => [...current, name])}
          onTypeRemoved={(name) =>
            setStoredTypes((current) => current.filter((type) => type !== name))
          }
          onClose={() => setTypeManagerOpen(false)}
        />
      )}
    </div>
  );
}
