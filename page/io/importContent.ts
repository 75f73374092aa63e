import { isRecord } from '../shared/records';
import { defaultCsvMapping, parseCsvTable, tableRecords, type CsvTable } from './csv';

// What an import file holds: a full backup, the records of a JSON list, or a CSV table.
export type ImportContent = { kind: 'backup'; backup: Record<string, unknown> } | RowContent;

export type RowContent =
  { kind: 'records'; records: unknown[] } | { kind: 'table'; table: CsvTable };

// The texts reading a file may fail with, in the language shown.
export interface ImportContentTexts {
  invalidImport: string;
  importUnsupported: string;
}

// Members that count as holding something: not absent, null, false, 0 or the empty text.
function holdsValue(value: unknown): boolean {
  return value !== undefined && value !== null && value !== false && value !== 0 && value !== '';
}

export function isFullBackup(content: unknown): content is Record<string, unknown> {
  return isRecord(content) && holdsValue(content.items) && holdsValue(content.tags);
}

// The rows of a JSON file that is not a full backup, or undefined for no accepted shape.
export function jsonRows(content: unknown): unknown[] | undefined {
  if (Array.isArray(content)) return content;
  if (!isRecord(content)) return undefined;
  const { items, data } = content;
  if (Array.isArray(items)) return items;
  if (Array.isArray(data)) return data;
  return undefined;
}

// The decoder skips a leading byte order mark and turns malformed bytes into U+FFFD.
export async function readImportText(file: File): Promise<string> {
  return new TextDecoder('utf-8').decode(await file.arrayBuffer());
}

// The file's kind goes by its name's ending, tested only once the text is read.
export function readImportContent(
  fileName: string,
  text: string,
  texts: ImportContentTexts,
): ImportContent {
  const name = fileName.toLowerCase();
  if (name.endsWith('.json')) {
    const content: unknown = JSON.parse(text);
    if (isFullBackup(content)) return { kind: 'backup', backup: content };
    const records = jsonRows(content);
    if (!records) throw new Error(texts.invalidImport);
    return { kind: 'records', records };
  }
  if (name.endsWith('.csv')) return { kind: 'table', table: parseCsvTable(text) };
  throw new Error(texts.importUnsupported);
}

// The rows to turn into drafts: records as they are; a table's columns fill the fields their
// header aliases name.
export function contentRecords(content: RowContent): unknown[] {
  if (content.kind === 'records') return content.records;
  return tableRecords(content.table, defaultCsvMapping(content.table.header));
}
