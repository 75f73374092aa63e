import { insertItems } from '../store/items';
import { readLibraryText } from '../store/undo';
import type { MainTexts } from '../views/mainTexts';
import { formatTemplate } from '../views/formatTemplate';
import { restoreLibrary } from './backup';
import { parseCsvRows } from './csv';
import { errorMessage } from './errorMessage';
import { toItemDraft } from './importDraft';

export const maxImportBytes = 8 * 1024 * 1024;
export const importTooLargeMessage = '文件超过 8MB，请拆分导入';

export type ImportTexts = Pick<
  MainTexts,
  'invalidImport' | 'importUnsupported' | 'importSuccess' | 'importResult'
>;

export interface ImportShell {
  texts: ImportTexts;
  setErrorText: (text: string) => void;
  reloadItems: () => Promise<void>;
  fileInput: HTMLInputElement | null;
  /** Told after a restore and its alert, with what it takes to take the restore back. */
  onRestored?: (restore: FinishedRestore) => void;
}

// The stored text a restore replaced, the text it left (after the reload's repair) and the
// number of items the library now holds.
export interface FinishedRestore {
  previous: string;
  restored: string;
  itemCount: number;
}

// Members that count as holding something: not absent, null, false, 0 or the empty text.
function holdsValue(value: unknown): boolean {
  return value !== undefined && value !== null && value !== false && value !== 0 && value !== '';
}

export function isFullBackup(content: unknown): content is Record<string, unknown> {
  return (
    typeof content === 'object' &&
    content !== null &&
    !Array.isArray(content) &&
    holdsValue((content as Record<string, unknown>).items) &&
    holdsValue((content as Record<string, unknown>).tags)
  );
}

// The rows of a JSON file that is not a full backup, or undefined for no accepted shape.
export function jsonRows(content: unknown): unknown[] | undefined {
  if (Array.isArray(content)) return content;
  if (typeof content !== 'object' || content === null) return undefined;
  const { items, data } = content as Record<string, unknown>;
  if (Array.isArray(items)) return items;
  if (Array.isArray(data)) return data;
  return undefined;
}

// The decoder skips a leading byte order mark and turns malformed bytes into U+FFFD.
async function readText(file: File): Promise<string> {
  return new TextDecoder('utf-8').decode(await file.arrayBuffer());
}

// The restore summary fills each placeholder's first occurrence only.
function restoreSummary(texts: ImportTexts, itemCount: number): string {
  const result = texts.importResult
    .replace('{success}', String(itemCount))
    .replace('{failed}', '0');
  return `${texts.importSuccess}\n${result}`;
}

async function importText(fileName: string, text: string, shell: ImportShell): Promise<void> {
  const { texts } = shell;
  let rows: unknown[];
  if (fileName.endsWith('.json')) {
    const content: unknown = JSON.parse(text);
    if (isFullBackup(content)) {
      // Queued ahead of the restore, so it reads exactly the text the restore replaces. The undo
      // needs both texts; when either cannot be read the restore still stands, without an undo.
      const previous = readLibraryText().catch(() => null);
      const restored = await restoreLibrary(content);
      await shell.reloadItems();
      const left = await readLibraryText().catch(() => null);
      window.alert(restoreSummary(texts, restored.items.length));
      const replaced = await previous;
      if (replaced !== null && left !== null) {
        shell.onRestored?.({
          previous: replaced,
          restored: left,
          itemCount: restored.items.length,
        });
      }
      return;
    }
    const found = jsonRows(content);
    if (!found) throw new Error(texts.invalidImport);
    rows = found;
  } else if (fileName.endsWith('.csv')) {
    rows = parseCsvRows(text);
  } else {
    throw new Error(texts.importUnsupported);
  }
  const drafts = rows.map(toItemDraft).filter((draft) => draft.name !== '');
  if (drafts.length === 0) throw new Error(texts.invalidImport);
  const { success, failed } = await insertItems(drafts);
  await shell.reloadItems();
  const result = formatTemplate(texts.importResult, { success, failed });
  window.alert(`${texts.importSuccess}\n${result}`);
}

// Nothing of the file is stored unless every step before the single store operation succeeds.
export async function importFile(file: File | null | undefined, shell: ImportShell): Promise<void> {
  if (!file) return;
  try {
    if (file.size > maxImportBytes) {
      shell.setErrorText(importTooLargeMessage);
      return;
    }
    shell.setErrorText('');
    const text = await readText(file);
    await importText(file.name.toLowerCase(), text, shell);
  } catch (error) {
    shell.setErrorText(errorMessage(error));
  } finally {
    if (shell.fileInput) shell.fileInput.value = '';
  }
}
