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
import { exportCsv, exportTable } from './sheetExport';
import { writeWorkbook } from './writeWorkbook';

const formats = [
  {
    format: 'CSV',
    fileName: 'library.csv',
    write: async (items: Item[], language: Language) => exportCsv(items, language),
  },
  {
    format: 'XLSX',
    fileName: 'library.xlsx',
    write: (items: Item[], language: Language) => {
      const { header, rows } = exportTable(items, language);
      return writeWorkbook(header, rows, 'Curiotheque');
    },
  },
];

beforeEach(() => {
  localStorage.clear();
});

describe('an export read back from its file', () => {
  it.each(formats)(
    'as $format comes through the spreadsheet import with every field equal',
    async ({ fileName, write }) => {
      await fc.assert(
        fc.asyncProperty(
          exportedLibrary(multiLineText),
          fc.constantFrom<Language>('zh', 'en'),
          async (items, language) => {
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
