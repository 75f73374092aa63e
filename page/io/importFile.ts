import { errorMessage } from '../shared/errorMessage';
import { formatTemplate, formatTemplateOnce } from '../shared/template';
import { insertItems, readLibraryText, replaceLibrary } from '../store';
import { contentRecords, readImportContent, readImportText } from './importContent';
import { rowDrafts } from './importDraft';

export const maxImportBytes = 8 * 1024 * 1024;
const importTooLargeMessage = '文件超过 8MB，请拆分导入';

// The texts an import reports with, in the language shown.
export interface ImportTexts {
  invalidImport: string;
  importUnsupported: string;
  importSuccess: string;
  importResult: string;
}

// What an import needs of the page that runs it: its texts, its error line and its reload.
export interface ImportPage {
  texts: ImportTexts;
  setErrorText: (text: string) => void;
  reloadItems: () => Promise<void>;
}

// The stored text a restore replaced, the text it left (after the reload's repair) and the
// number of items the library now holds.
export interface FinishedRestore {
  previous: string;
  restored: string;
  itemCount: number;
}

// What a finished import tells the user, and after a restore what it takes to take it back
// (absent when either stored text could not be read).
export interface ImportReport {
  summary: string;
  restore?: FinishedRestore;
}

function summaryOf(texts: ImportTexts, result: string): string {
  return `${texts.importSuccess}\n${result}`;
}

async function restore(backup: Record<string, unknown>, page: ImportPage): Promise<ImportReport> {
  // Queued ahead of the restore, so it reads exactly the text the restore replaces. The undo
  // needs both texts; when either cannot be read the restore still stands, without an undo.
  const previous = readLibraryText().catch(() => null);
  const restored = await replaceLibrary(backup);
  await page.reloadItems();
  const left = await readLibraryText().catch(() => null);
  const itemCount = restored.items.length;
  // The restore summary fills each placeholder's first occurrence only.
  const summary = summaryOf(
    page.texts,
    formatTemplateOnce(page.texts.importResult, { success: itemCount, failed: 0 }),
  );
  const replaced = await previous;
  if (replaced === null || left === null) return { summary };
  return { summary, restore: { previous: replaced, restored: left, itemCount } };
}

async function importText(fileName: string, text: string, page: ImportPage): Promise<ImportReport> {
  const { texts } = page;
  const content = readImportContent(fileName, text, texts);
  if (content.kind === 'backup') return restore(content.backup, page);
  const drafts = rowDrafts(contentRecords(content));
  if (drafts.length === 0) throw new Error(texts.invalidImport);
  const { success, failed } = await insertItems(drafts);
  await page.reloadItems();
  return { summary: summaryOf(texts, formatTemplate(texts.importResult, { success, failed })) };
}

// Nothing of the file is stored unless every step before the single store operation succeeds.
// A failure goes to the error text and gives no report.
export async function importFile(file: File, page: ImportPage): Promise<ImportReport | null> {
  try {
    if (file.size > maxImportBytes) {
      page.setErrorText(importTooLargeMessage);
      return null;
    }
    page.setErrorText('');
    const text = await readImportText(file);
    return await importText(file.name, text, page);
  } catch (error) {
    page.setErrorText(errorMessage(error));
    return null;
  }
}
