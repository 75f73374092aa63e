import { useState } from 'react';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import { exportLibrary, type ExportFormat } from './exportLibrary';
import type { TransferTexts } from './transferTexts';

export interface SheetExportPartProps {
  texts: TransferTexts;
  language: Language;
  itemCount: number;
}

export function SheetExportPart({ texts, language, itemCount }: SheetExportPartProps) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');

  const run = async (format: ExportFormat) => {
    setBusy(true);
    setError('');
    try {
      await exportLibrary(format, language, texts.sheetName);
    } catch (failure) {
      setError(formatTemplate(texts.exportFailed, { message: errorMessage(failure) }));
    } finally {
      setBusy(false);
    }
  };

  return (
    <section className="sheet-export">
      <h4>{texts.exportHeading}</h4>
      <p className="sheet-hint">{formatTemplate(texts.exportHint, { count: itemCount })}</p>
      <div className="sheet-export-actions">
        <button
          type="button"
          className="btn btn-soft sheet-export-csv"
          disabled={busy}
          onClick={() => void run('csv')}
        >
          {texts.exportCsv}
        </button>
        <button
          type="button"
          className="btn btn-soft sheet-export-xlsx"
          disabled={busy}
          onClick={() => void run('xlsx')}
        >
          {texts.exportXlsx}
        </button>
      </div>
      {error !== '' && (
        <p className="sheet-export-error" role="alert">
          {error}
        </p>
      )}
    </section>
  );
}
