import fc from 'fast-check';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Language } from '../../shared/language';
import type { Item } from '../../store';
import {
  exportedFields,
  exportedLibrary,
  multiLineText,
} from '../../tests/support/exportedLibraries';
import { guessMapping } from './guessMapping';
import { readSheetFile } from './readSheetFile';
import { sheetDrafts } from './sheetDrafts';
import { exportCsv, exportTable, type ExportTable } from './sheetExport';
import { writeWorkbook } from './writeWorkbook';

// The file reader takes a ' before a formula sign and a ="…" wrapper off every text cell, a
// workbook's too, so a value of that form does not come back from a workbook.
function holdsReaderMarks(table: ExportTable): boolean {
  return table.rows.some((row) =>
    row.some((cell) => typeof cell === 'string' && /^'[=+\-@]|^="/.test(cell)),
  );
}

const formats = [
  {
    format: 'CSV',
    fileName: 'library.csv',
    write: async (items: Item[], language: Language) => exportCsv(items, language),
    comesBack: () => true,
  },
  {
    format: 'XLSX',
    fileName: 'library.xlsx',
    write: (items: Item[], language: Language) => {
      const { header, rows } = exportTable(items, language);
      return writeWorkbook(header, rows, 'Curiotheque');
    },
    comesBack: (table: ExportTable) => !holdsReaderMarks(table),
  },
];

beforeEach(() => {
  localStorage.clear();
});

describe('an export read back from its file', () => {
  it.each(formats)(
    'as $format comes through the spreadsheet import with every field equal',
    async ({ fileName, write, comesBack }) => {
      await fc.assert(
        fc.asyncProperty(
          exportedLibrary(multiLineText),
          fc.constantFrom<Language>('zh', 'en'),
          async (items, language) => {
            const table = exportTable(items, language);
            fc.pre(comesBack(table));
            const read = await readSheetFile(new File([await write(items, language)], fileName));
            if (!read.ok) throw new Error(read.error);
            const mapping = guessMapping(read.source);
            expect(mapping.knownExport).toBe('own');
            const result = sheetDrafts(read.source, mapping, []);
            expect(result.problems).toEqual([]);
            expect(result.rows.map((row) => exportedFields(row.draft))).toEqual(
              items.map(exportedFields),
            );
          },
        ),
        { numRuns: 60 },
      );
    },
  );
});
