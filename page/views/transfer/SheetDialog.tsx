import { useState } from 'react';
import type { Language } from '../../shared/language';
import type { Item, ItemDraft } from '../../store';
import { Dialog } from '../common/Dialog';
import { modalFrame } from '../common/modalFrame';
import { SheetExportPart } from './SheetExportPart';
import { SheetImportPart } from './SheetImportPart';
import { transferTexts } from './transferTexts';

/** The store operation the import stores its rows with, handed in so tests can stand in for it. */
export interface SheetActions {
  insertImportedItems: (drafts: ItemDraft[]) => Promise<Item[]>;
}

export interface SheetDialogProps {
  actions: SheetActions;
  language: Language;
  items: readonly Item[];
  types: readonly string[];
  // A file dropped on the window, read as soon as the dialog opens.
  initialFile: File | null;
  onClose: () => void;
  // The rows were stored as these records, in file order.
  onImported: (records: Item[]) => void;
}

// Spreadsheets in and out: import one into the library, or export the library as one.
export default function SheetDialog({
  actions,
  language,
  items,
  types,
  initialFile,
  onClose,
  onImported,
}: SheetDialogProps) {
  const texts = transferTexts[language];
  const [storing, setStoring] = useState(false);
  return (
    <Dialog
      {...modalFrame}
      title={texts.title}
      onClose={onClose}
      panelClass="sheet-dialog"
      closeDisabled={storing}
    >
      <div className="sheet-dialog-content">
        <SheetImportPart
          texts={texts}
          language={language}
          items={items}
          types={types}
          initialFile={initialFile}
          insertImportedItems={actions.insertImportedItems}
          storing={storing}
          onStoringChange={setStoring}
          onImported={onImported}
        />
        <SheetExportPart texts={texts} language={language} itemCount={items.length} />
      </div>
    </Dialog>
  );
}
