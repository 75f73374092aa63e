import { readTextSheet } from './readTextSheet';
import { readWorkbook } from './readWorkbook';
import { maxSheetFileBytes } from './sheetLimits';
import { SheetReadFailure } from './sheetReadFailure';
import type { SheetRead, SheetReadChoice } from './sheetTable';

// An XLSX workbook is a zip archive, which starts with a local file header; anything else is read
// as delimited text.
function isZipArchive(bytes: Uint8Array): boolean {
  return bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;
}

// Reads a CSV, TSV or XLSX file into a table, with the user's choice of encoding (for text) or
// sheet (for a workbook). Reading never throws: a file it cannot use gives the reason.
export async function readSheetFile(file: File, choice: SheetReadChoice = {}): Promise<SheetRead> {
  if (file.size > maxSheetFileBytes) return { ok: false, error: 'tooLarge' };
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const source = isZipArchive(bytes)
      ? await readWorkbook(bytes, choice.sheet)
      : await readTextSheet(bytes, choice.encoding);
    return { ok: true, source };
  } catch (error) {
    return { ok: false, error: error instanceof SheetReadFailure ? error.error : 'unreadable' };
  }
}
