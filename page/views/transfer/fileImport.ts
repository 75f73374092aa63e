import { importFile, type FinishedRestore, type ImportPage } from '../../io/importFile';

export interface FileImportPage extends ImportPage {
  fileInput: HTMLInputElement | null;
  /** Told after a restore and its alert, with what it takes to take the restore back. */
  onRestored?: (restore: FinishedRestore) => void;
}

// The header's import control: the report goes to a modal alert, a failure to the error card.
// The control is emptied afterwards, so choosing the same file again imports it again.
export async function runFileImport(
  file: File | null | undefined,
  page: FileImportPage,
): Promise<void> {
  if (!file) return;
  try {
    const report = await importFile(file, page);
    if (report === null) return;
    window.alert(report.summary);
    if (report.restore) page.onRestored?.(report.restore);
  } finally {
    if (page.fileInput) page.fileInput.value = '';
  }
}
