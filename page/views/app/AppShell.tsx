import { useCallback, useMemo, useReducer, useState } from 'react';
import { languageTag } from '../../shared/language';
import type { Item, ItemDraft } from '../../store';
import { AppHeader } from './AppHeader';
import {
  bulkActions,
  progressActions,
  sheetActions,
  storageActions,
  tagActions,
  typeActions,
} from './dialogActions';
import { DropRefusedNotice } from '../transfer/DropRefusedNotice';
import { ErrorCard } from './ErrorCard';
import { headerFileHandlers } from '../transfer/headerFiles';
import { ItemList } from '../list/ItemList';
import {
  LazyBulkBar,
  LazyInsightsDialog,
  LazyItemForm,
  LazyProgressTracker,
  LazySheetDialog,
  LazyShortcutHelp,
  LazyStorageDialog,
  LazyTypeManager,
} from './lazyViews';
import { mainTexts } from '../common/mainTexts';
import { dialogKeys, noDialog, openDialogReducer } from './openDialog';
import { ShortcutHelpButton } from '../shortcuts/ShortcutHelpButton';
import { InsightsButton } from '../insights/InsightsButton';
import { StorageMeter } from '../storage/StorageMeter';
import { printItems } from './printItems';
import { UndoNotice } from '../undo/UndoNotice';
import { bulkUndo, importUndo, restoreUndo } from '../undo/undoOffers';
import { SelectModeButton } from '../bulk/SelectModeButton';
import { useAutoBackup } from '../transfer/useAutoBackup';
import { useHeaderVisibility } from './useHeaderVisibility';
import { useKeyboardShortcuts } from '../shortcuts/useKeyboardShortcuts';
import { useLanguage } from './useLanguage';
import { useLibrary } from './useLibrary';
import { useListView } from '../list/useListView';
import { useTypeDraft } from '../itemTypes/useTypeDraft';
import { useSelectionKeys } from '../bulk/useSelectionKeys';
import { useUndoOffer } from '../undo/useUndoOffer';
import { useWindowFileDrop } from '../transfer/useWindowFileDrop';

export function AppShell() {
  const [autoBackupNotice, setAutoBackupNotice] = useState('');
  const [dialogs, dispatch] = useReducer(openDialogReducer, noDialog);
  const [bulkBarHeight, setBulkBarHeight] = useState(0);

  // Start-up runs in the order of these hooks: language, scroll listener, automatic backup, loads.
  const [language, toggleLanguage] = useLanguage();
  const headerVisible = useHeaderVisibility();
  useAutoBackup(language, setAutoBackupNotice);
  const texts = mainTexts[language];
  const undo = useUndoOffer();
  const library = useLibrary({ confirmDeleteText: texts.confirmDelete, showUndo: undo.show });
  const { items, reloadItems, setErrorText, submitItem, itemUpdated } = library;
  const view = useListView(items, library.storedTypes, language);
  const typeDraft = useTypeDraft();

  const openEditor = useCallback(
    (item?: Item) => dispatch({ type: 'openEditor', item: item ?? null }),
    [],
  );
  const closeEditor = useCallback(() => dispatch({ type: 'close', dialog: 'editor' }), []);
  const openTracker = useCallback((item: Item) => dispatch({ type: 'openTracker', item }), []);
  const closeTracker = useCallback(() => dispatch({ type: 'close', dialog: 'tracker' }), []);
  const openTypeManager = useCallback(() => dispatch({ type: 'open', dialog: 'types' }), []);
  const openSheets = useCallback((file: File | null) => dispatch({ type: 'openSheets', file }), []);
  const dropSheet = useCallback((file: File) => dispatch({ type: 'dropSheet', file }), []);
  useWindowFileDrop(dropSheet);
  const openShortcutList = useCallback(() => dispatch({ type: 'open', dialog: 'shortcuts' }), []);
  const { shownItems, typeFilter, searchText } = view;
  const printShown = useCallback(
    () => printItems(shownItems, language, { typeFilter, searchText, selected: false }),
    [shownItems, language, typeFilter, searchText],
  );
  const shortcutCommands = useMemo(
    () => ({ newItem: () => openEditor(), showList: openShortcutList, print: printShown }),
    [openEditor, openShortcutList, printShown],
  );
  useKeyboardShortcuts(shortcutCommands, language);
  useSelectionKeys({
    selecting: view.selecting,
    onSelectAll: view.selectAll,
    onLeave: view.leaveSelecting,
  });

  const editorTarget = dialogs.editor.target;
  const saveFromEditor = useCallback(
    async (draft: ItemDraft) => {
      const saved = await submitItem(editorTarget, draft);
      if (saved) closeEditor();
      return saved;
    },
    [submitItem, editorTarget, closeEditor],
  );

  const onItemUpdated = useCallback(
    (updated: Item) => {
      itemUpdated(updated);
      dispatch({ type: 'trackerItemUpdated', item: updated });
    },
    [itemUpdated],
  );

  const { backup, importChosenFile } = headerFileHandlers({
    texts,
    setErrorText,
    reloadItems,
    onRestored: (restore) => undo.show(restoreUndo(restore, reloadItems)),
  });

  const keys = dialogKeys(dialogs);
  let main;
  if (library.loading) {
    main = <div className="status-card">{texts.loading}</div>;
  } else if (library.errorText !== '') {
    main = (
      <ErrorCard
        language={language}
        message={library.errorText}
        onRetry={() => void reloadItems()}
      />
    );
  } else {
    main = (
      <ItemList
        items={view.shownItems}
        language={language}
        filterTypes={view.shownTypes}
        typeFilter={view.typeFilter}
        searchText={view.searchText}
        sortKey={view.sortKey}
        onTypeFilterChange={view.setTypeFilter}
        onSearchTextChange={view.setSearchText}
        searchEdits={view.searchEdits}
        searchSettled={view.searchSettled}
        onSortKeyChange={view.setSortKey}
        onManageTypes={openTypeManager}
        onEdit={openEditor}
        onTrack={openTracker}
        onDelete={library.deleteById}
        selectModeButton={
          <SelectModeButton
            language={language}
            selecting={view.selecting}
            onToggle={view.toggleSelecting}
          />
        }
        insightsButton={
          <InsightsButton
            language={language}
            onOpen={() => dispatch({ type: 'open', dialog: 'insights' })}
          />
        }
        selectedIds={view.selectedIds}
        onSelect={view.clickItem}
        storageMeter={
          <StorageMeter
            language={language}
            onOpen={() => dispatch({ type: 'open', dialog: 'storage' })}
          />
        }
      />
    );
  }

  return (
    // The document keeps lang="en"; naming the interface language here lets the engine pick a
    // Chinese face (with its real bold) and tells assistive technology how to read the text.
    <div
      className="app-shell"
      lang={languageTag(language)}
      style={bulkBarHeight > 0 ? { paddingBottom: bulkBarHeight } : undefined}
    >
      <AppHeader
        language={language}
        visible={headerVisible}
        autoBackupNotice={autoBackupNotice}
        onToggleLanguage={toggleLanguage}
        onAddItem={() => openEditor()}
        onBackup={backup}
        onImportFile={importChosenFile}
        onOpenSheets={() => openSheets(null)}
      />
      <main className="app-main">{main}</main>
      <footer className="app-footer">{texts.footer}</footer>
      <LazyItemForm
        key={keys.editor}
        tagActions={tagActions}
        isOpen={dialogs.open === 'editor'}
        onClose={closeEditor}
        onSubmit={saveFromEditor}
        item={editorTarget}
        availableTypes={view.shownTypes}
        knownItems={items}
        language={language}
      />
      <LazyProgressTracker
        key={keys.tracker}
        actions={progressActions}
        isOpen={dialogs.open === 'tracker'}
        onClose={closeTracker}
        item={dialogs.tracker.target}
        onItemUpdated={onItemUpdated}
        language={language}
      />
      {dialogs.open === 'types' && (
        <LazyTypeManager
          actions={typeActions}
          language={language}
          storedTypes={library.storedTypes}
          inUseTypes={view.usedTypes}
          {...typeDraft}
          onTypeAdded={library.typeAdded}
          onTypeRemoved={library.typeRemoved}
          onClose={() => dispatch({ type: 'close', dialog: 'types' })}
        />
      )}
      {/* Later additions follow the first dialogs; the undo notice is fixed, so its place moves nothing. */}
      {dialogs.open === 'storage' && (
        <LazyStorageDialog
          actions={storageActions}
          language={language}
          items={items}
          onClose={() => dispatch({ type: 'close', dialog: 'storage' })}
          onEditItem={openEditor}
          onBackup={backup}
          onCoversReplaced={() => void reloadItems()}
        />
      )}
      {dialogs.open === 'insights' && (
        <LazyInsightsDialog
          language={language}
          items={view.shownItems}
          onClose={() => dispatch({ type: 'close', dialog: 'insights' })}
          onTrack={openTracker}
          onEdit={openEditor}
          onPrint={printShown}
        />
      )}
      {dialogs.open === 'sheets' && (
        <LazySheetDialog
          key={dialogs.sheets.instance}
          actions={sheetActions}
          language={language}
          items={items}
          types={view.shownTypes}
          initialFile={dialogs.sheets.file}
          onClose={() => dispatch({ type: 'close', dialog: 'sheets' })}
          onImported={(records) => {
            dispatch({ type: 'close', dialog: 'sheets' });
            void reloadItems();
            undo.show(importUndo(records, reloadItems));
          }}
        />
      )}
      {dialogs.open === 'shortcuts' && (
        <LazyShortcutHelp
          language={language}
          onClose={() => dispatch({ type: 'close', dialog: 'shortcuts' })}
        />
      )}
      {view.selecting && view.selectedItems.length > 0 && (
        <LazyBulkBar
          actions={bulkActions}
          tagActions={tagActions}
          language={language}
          items={view.selectedItems}
          types={view.shownTypes}
          onChanged={(result) => {
            if (result.entries.length === 0) return;
            library.bulkChanged(result);
            undo.show(bulkUndo(result, library.refreshItems));
          }}
          onClear={view.clearSelection}
          onPrint={() =>
            printItems(view.selectedItems, language, {
              typeFilter: '',
              searchText: '',
              selected: true,
            })
          }
          onHeight={setBulkBarHeight}
        />
      )}
      <UndoNotice
        state={undo.state}
        language={language}
        onUndo={() => void undo.take()}
        onDismiss={undo.dismiss}
        lift={bulkBarHeight}
      />
      <ShortcutHelpButton language={language} onOpen={openShortcutList} lift={bulkBarHeight} />
      <DropRefusedNotice refusals={dialogs.refusedDrops} language={language} />
    </div>
  );
}
