import { useMemo, useState } from 'react';
import { formatByteSize } from '../../shared/byteSize';
import { rememberMapping } from '../../io/sheet/guessMapping';
import { draftsToImport, sheetDrafts } from '../../io/sheet/sheetDrafts';
import type { SheetEncoding } from '../../io/sheet/sheetTable';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import { ImportWontFit, type Item, type ItemDraft } from '../../store';
import { SheetMappingFields } from './SheetMappingFields';
import { sheetFileAccept } from './sheetFiles';
import { SheetPreview } from './SheetPreview';
import { SheetProblems } from './SheetProblems';
import type { TransferTexts } from './transferTexts';
import { useSheetImport } from './useSheetImport';

export interface SheetImportPartProps {
  texts: TransferTexts;
  language: Language;
  items: readonly Item[];
  types: readonly string[];
  initialFile: File | null;
  insertImportedItems: (drafts: ItemDraft[]) => Promise<Item[]>;
  storing: boolean;
  onStoringChange: (storing: boolean) => void;
  onImported: (records: Item[]) => void;
}

// The encodings a text file may be read in; GB18030's name is worded in the texts.
const encodingNames: Record<Exclude<SheetEncoding, 'gb18030'>, string> = {
  'utf-8': 'UTF-8',
  'utf-16le': 'UTF-16 LE',
  'utf-16be': 'UTF-16 BE',
};
const encodings: readonly SheetEncoding[] = ['utf-8', 'gb18030', 'utf-16le', 'utf-16be'];

// Choosing a file, how to read it and what its columns mean; the preview of what comes in, and
// storing it in one go.
export function SheetImportPart({
  texts,
  language,
  items,
  types,
  initialFile,
  insertImportedItems,
  storing,
  onStoringChange,
  onImported,
}: SheetImportPartProps) {
  const { reading, readFile, changeMapping } = useSheetImport(initialFile);
  const [skipDuplicates, setSkipDuplicates] = useState(true);
  const [storeError, setStoreError] = useState('');
  const read = reading.error === null ? reading.read : null;

  const drafts = useMemo(
    () => (read === null ? null : sheetDrafts(read.source, read.mapping, items)),
    [read, items],
  );
  const toImport = useMemo(
    () => (drafts === null ? [] : draftsToImport(drafts, skipDuplicates)),
    [drafts, skipDuplicates],
  );
  const duplicates = drafts?.rows.filter((row) => row.duplicate !== null).length ?? 0;

  const confirm = async () => {
    onStoringChange(true);
    setStoreError('');
    try {
      const records = await insertImportedItems(toImport);
      // Only once the rows are stored, and never in their way: the memory cannot fail.
      if (read !== null) rememberMapping(read.source, read.mapping);
      onImported(records);
    } catch (error) {
      setStoreError(
        error instanceof ImportWontFit
          ? formatTemplate(texts.wontFit, {
              needed: formatByteSize(error.needed),
              available: formatByteSize(Math.max(0, error.available)),
            })
          : formatTemplate(texts.importFailed, { message: errorMessage(error) }),
      );
      onStoringChange(false);
    }
  };

  const source = reading.read?.source;
  return (
    <section className="sheet-import">
      <h4>{texts.importHeading}</h4>
      <p className="sheet-hint">{texts.importHint}</p>
      <div className="sheet-import-reading">
        <label className="btn btn-soft sheet-import-choose">
          {texts.chooseFile}
          <input
            type="file"
            className="sheet-import-file"
            accept={sheetFileAccept}
            disabled={storing}
            onChange={(event) => {
              const input = event.currentTarget;
              const file = input.files?.[0];
              // Emptied, so that choosing the same file again reads it again.
              input.value = '';
              if (file !== undefined) void readFile(file);
            }}
          />
        </label>
        <span className="sheet-import-file-name">{reading.file?.name ?? texts.noFile}</span>
        {source?.kind === 'text' && reading.file !== null && (
          <label className="sheet-import-option">
            {texts.encoding}
            <select
              className="sheet-import-encoding"
              value={source.encoding}
              disabled={storing}
              onChange={(event) =>
                void readFile(reading.file!, {
                  encoding: event.currentTarget.value as SheetEncoding,
                })
              }
            >
              {encodings.map((encoding) => (
                <option key={encoding} value={encoding}>
                  {encoding === 'gb18030' ? texts.gb18030 : encodingNames[encoding]}
                </option>
              ))}
            </select>
          </label>
        )}
        {source !== undefined && source.sheets.length > 1 && reading.file !== null && (
          <label className="sheet-import-option">
            {texts.sheet}
            <select
              className="sheet-import-sheet"
              value={source.sheet}
              disabled={storing}
              onChange={(event) =>
                void readFile(reading.file!, { sheet: event.currentTarget.value })
              }
            >
              {source.sheets.map((sheet) => (
                <option key={sheet} value={sheet}>
                  {sheet}
                </option>
              ))}
            </select>
          </label>
        )}
      </div>

      {reading.busy && reading.file !== null && (
        <p className="sheet-import-status" role="status">
          {formatTemplate(texts.reading, { name: reading.file.name })}
        </p>
      )}
      {reading.error !== null && (
        <p className="sheet-import-error" role="alert">
          {texts[reading.error]} {texts.nothingStored}
        </p>
      )}

      {read !== null && drafts !== null && (
        <>
          {read.mapping.knownExport !== undefined && (
            <p className="sheet-import-known">
              {formatTemplate(texts.recognised, { format: texts[read.mapping.knownExport] })}
            </p>
          )}
          <SheetMappingFields
            texts={texts}
            source={read.source}
            mapping={read.mapping}
            types={types}
            onChange={changeMapping}
          />
          <label className="sheet-import-option sheet-import-skip">
            <input
              type="checkbox"
              className="sheet-import-skip-duplicates"
              checked={skipDuplicates}
              onChange={(event) => setSkipDuplicates(event.currentTarget.checked)}
            />
            {texts.skipDuplicates}
          </label>
          <SheetProblems texts={texts} problems={drafts.problems} />
          <div className="sheet-import-summary" role="status">
            <p className="sheet-import-count">
              {formatTemplate(texts.willImport, { count: toImport.length })}
            </p>
            {drafts.droppedWithoutName > 0 && (
              <p>{formatTemplate(texts.withoutName, { count: drafts.droppedWithoutName })}</p>
            )}
            {duplicates > 0 && (
              <p>
                {formatTemplate(skipDuplicates ? texts.duplicatesSkipped : texts.duplicatesKept, {
                  count: duplicates,
                })}
              </p>
            )}
          </div>
          <SheetPreview texts={texts} language={language} drafts={drafts} />
          {storeError !== '' && (
            <p className="sheet-import-error" role="alert">
              {storeError}
            </p>
          )}
          <button
            type="button"
            className="btn btn-primary sheet-import-confirm"
            disabled={storing || reading.busy || toImport.length === 0}
            onClick={() => void confirm()}
          >
            {storing ? texts.storing : formatTemplate(texts.confirm, { count: toImport.length })}
          </button>
        </>
      )}
    </section>
  );
}
