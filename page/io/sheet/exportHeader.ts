import type { Language } from '../../shared/language';
import { csvHeaderAliases } from '../csv';
import { sheetFields, type SheetField } from './sheetMapping';

// The fields a spreadsheet export holds, in column order; covers are never exported.
export const exportFields = sheetFields.filter(
  (field): field is Exclude<SheetField, 'image'> => field !== 'image',
);

// The import button's own header names, English or Chinese, so both imports read the file.
export function exportHeader(language: Language): string[] {
  const position = language === 'en' ? 0 : 1;
  return exportFields.map((field) => csvHeaderAliases[field][position]);
}
