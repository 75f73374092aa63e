import { downloadBlob } from '../../io/download';
import { exportCsv, exportFileName, exportTable } from '../../io/sheet/sheetExport';
import { writeWorkbook } from '../../io/sheet/writeWorkbook';
import type { Language } from '../../shared/language';
import { listItems } from '../../store';

export type ExportFormat = 'csv' | 'xlsx';

// The whole library as stored now, in library order, downloaded as a spreadsheet headed in the
// interface language.
export async function exportLibrary(
  format: ExportFormat,
  language: Language,
  sheetName: string,
): Promise<void> {
  const items = await listItems();
  let blob: Blob;
  if (format === 'csv') {
    blob = exportCsv(items, language);
  } else {
    const table = exportTable(items, language);
    blob = await writeWorkbook(table.header, table.rows, sheetName);
  }
  downloadBlob(blob, exportFileName(new Date(), format));
}
