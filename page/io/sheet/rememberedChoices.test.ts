import { beforeEach, describe, expect, it } from 'vitest';
import { textHash } from '../../shared/textHash';
import { legacySheetMappingsKey, sheetMappingsKey } from '../../store/sheetMappings';
import { textSource } from '../../tests/support/sheetSources';
import { wideHeader } from '../../../tests/lib/wideSheet.mjs';
import { guessMapping, rememberMapping } from './guessMapping';
import type { SheetMapping } from './sheetMapping';

beforeEach(() => {
  localStorage.clear();
});

const wide = textSource(wideHeader, [wideHeader.map((_, column) => `v${column}`)]);
const small = textSource(['名称', '颜色', '备注'], [['台灯', '白', '']]);

function storedText(): string {
  return localStorage.getItem(sheetMappingsKey) ?? '';
}

// Stores a value in the memory's shape for the header, as the page would have.
function storeFor(header: readonly string[], value: unknown) {
  localStorage.setItem(
    sheetMappingsKey,
    JSON.stringify([[textHash(JSON.stringify(header)), value]]),
  );
}

describe('the remembered choices of a wide file', () => {
  it('cost what was mapped, not the header row, and are offered again', () => {
    const guessed = guessMapping(wide);
    const chosen: SheetMapping = {
      ...guessed,
      columns: guessed.columns.map((choice, column) => (column === 2999 ? 'brand' : choice)),
      type: { kind: 'fixed', name: '收藏品' },
    };
    rememberMapping(wide, chosen);
    expect(guessMapping(wide)).toEqual(chosen);
    expect(storedText().length).toBeLessThan(150);
  });
});

describe('choices remembered in the first shape', () => {
  it('are offered as they were, then kept in the small shape only', () => {
    const firstShape = {
      columns: wideHeader.map((_, column) => (column === 0 ? 'name' : column === 5 ? 'notes' : '')),
      type: { kind: 'fixed', name: '书籍' },
      dateOrder: 'mdy',
      notesColumn: 5,
    };
    localStorage.setItem(
      legacySheetMappingsKey,
      JSON.stringify([
        [JSON.stringify(wideHeader), firstShape],
        [JSON.stringify(['a']), { columns: ['colour'] }],
      ]),
    );
    expect(guessMapping(wide)).toMatchObject(firstShape);
    expect(localStorage.getItem(legacySheetMappingsKey)).toBeNull();
    expect(JSON.parse(storedText())).toHaveLength(1);
    expect(storedText().length).toBeLessThan(150);
  });
});

describe('stored choices that do not fit the header', () => {
  const fitting = {
    width: 3,
    columns: { 0: 'name', 1: 'tags' },
    type: { kind: 'column' },
    dateOrder: 'dmy',
  };

  it('are taken when they fit', () => {
    storeFor(small.table.header, fitting);
    expect(guessMapping(small).columns).toEqual(['name', 'tags', '']);
  });

  it.each([
    { name: 'another width', value: { ...fitting, width: 4 } },
    { name: 'a column past the end', value: { ...fitting, columns: { 0: 'name', 3: 'tags' } } },
    { name: 'a place that is no number', value: { ...fitting, columns: { '01': 'name' } } },
    { name: 'a field the library lacks', value: { ...fitting, columns: { 1: 'colour' } } },
    { name: 'no columns', value: { ...fitting, columns: null } },
    { name: 'a type of no kind', value: { ...fitting, type: { name: '书籍' } } },
    { name: 'a date order of no kind', value: { ...fitting, dateOrder: 'ymd' } },
    { name: 'a notes column that is no place', value: { ...fitting, notesColumn: 'x' } },
    { name: 'no object', value: 'name' },
  ])('are ignored: $name', ({ value }) => {
    const automatic = guessMapping(small);
    storeFor(small.table.header, value);
    expect(guessMapping(small)).toEqual(automatic);
  });
});
