import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import type { Language } from '../../shared/language';
import {
  exportedFields,
  exportedLibrary,
  singleLineText,
} from '../../tests/support/exportedLibraries';
import { parseCsvRows } from '../csv';
import { toItemDraft } from '../importDraft';
import { csvText, exportTable } from './sheetExport';

// Nothing a spreadsheet would run as a formula, so the export guards no cell.
const unguarded = (value: string) => value.replace(/^['=+\-@\s]+/, '');

describe('an exported CSV', () => {
  it('comes back through the import button with every field equal when its values are single lines', () => {
    fc.assert(
      fc.property(
        exportedLibrary(singleLineText.map(unguarded), unguarded),
        fc.constantFrom<Language>('zh', 'en'),
        (items, language) => {
          const drafts = parseCsvRows(csvText(exportTable(items, language))).map(toItemDraft);
          expect(drafts.map(exportedFields)).toEqual(items.map(exportedFields));
        },
      ),
    );
  });
});
