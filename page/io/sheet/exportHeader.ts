import type { Language } from '../../shared/language';
import { csvHeaderAliases } from '../csv';
import type { SheetField } from './sheetMapping';

// The fields a spreadsheet export holds, in column order; covers are never exported.
export const exportFields = [
  'name',
  'type',
  'brand',
  'author',
  'manufacturer',
  'purchaseDate',
  'price',
  'status',
  'progress',
  'notes',
  'tags',
] as const satisfies readonly SheetField[];

// The import button's own header names, English or Chinese, so both imports read the file.
export function exportHeader(language: Language): string[] {
  const position = language === 'en' ? 0 : 1;
  return exportFields.map((field) => csvHeaderAliases[field][position]);
}
