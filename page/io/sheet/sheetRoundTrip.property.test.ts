import fc from 'fast-check';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Language } from '../../shared/language';
import type { Item, ItemDraft } from '../../store';
import { csvSource } from '../../tests/support/sheetSources';
import { parseCsvRows } from '../csv';
import { toItemDraft } from '../importDraft';
import { guessMapping } from './guessMapping';
import { sheetDrafts } from './sheetDrafts';
import { csvText, exportTable } from './sheetExport';

// Characters that matter to CSV, to formulas, to tag lists and to HTML, among plain ones.
const character = fc.constantFrom(...'aZ9 中文，、"\',;|=+-@<>&\t'.split(''), '\n', 'é', '😀');

function text(options: { lines: boolean }) {
  return fc
    .array(character, { maxLength: 12 })
    .map((characters) => characters.join(''))
    .map((value) => (options.lines ? value : value.replace(/\n/g, ' ')))
    .map((value) => value.trim());
}

const line = text({ lines: false });
// Nothing a spreadsheet would run as a formula, so the export guards no cell.
const unguarded = (value: string) => value.replace(/^['=+\-@\s]+/, '');
const instant = fc.date({
  min: new Date('0001-01-01T00:00:00Z'),
  max: new Date('9999-12-31T23:59:59Z'),
  noInvalidDate: true,
});

// A library as the editor leaves it: trimmed texts, a day or none, numbers or none, named tags.
function library(clean: (value: string) => string, notes: fc.Arbitrary<string>) {
  const texts = line.map(clean);
  const name = texts.filter((value) => value !== '');
  const tagNames = fc.uniqueArray(
    line.map((value) => clean(value.replace(/\|/g, '').trim())).filter((value) => value !== ''),
    { maxLength: 4 },
  );
  return fc.array(
    fc.record(
      {
        _id: fc.nat(),
        name,
        type: name,
        brand: texts,
        author: texts,
        manufacturer: texts,
        status: texts,
        notes,
        image: fc.constant('data:image/png;base64,AA'),
        purchaseDate: fc.option(instant.map((date) => date.toISOString())),
        price: fc.double({ noNaN: true, noDefaultInfinity: true }).map((price) => price + 0),
        progress: fc.double({ min: 0, max: 100, noNaN: true }).map((progress) => progress + 0),
        tags: tagNames.map((names) =>
          names.map((tagName, index) => ({ _id: index, name: tagName })),
        ),
      },
      {
        requiredKeys: [
          '_id',
          'name',
          'type',
          'brand',
          'author',
          'manufacturer',
          'status',
          'notes',
          'tags',
        ],
      },
    ),
    { maxLength: 8 },
  ) as fc.Arbitrary<Item[]>;
}

function utcDay(value: unknown): string | undefined {
  if (value === undefined || value === null) return undefined;
  return new Date(value as string | Date).toISOString().slice(0, 10);
}

// The exported fields of an item or a draft: dates as their UTC day, tags as their names.
function exportedFields(record: Item | ItemDraft) {
  return {
    name: record.name,
    type: record.type,
    brand: record.brand,
    author: record.author,
    manufacturer: record.manufacturer,
    purchaseDate: utcDay(record.purchaseDate),
    price: record.price,
    status: record.status,
    progress: record.progress,
    notes: record.notes,
    tags: (record.tags ?? []).map((tag) =>
      typeof tag === 'string' ? tag : (tag as { name: string }).name,
    ),
  };
}

const language = fc.constantFrom<Language>('zh', 'en');

beforeEach(() => {
  localStorage.clear();
});

describe('an exported CSV comes back', () => {
  it('through the spreadsheet import with every field equal, multi-line notes and guarded cells included', () => {
    fc.assert(
      fc.property(
        library((value) => value, text({ lines: true })),
        language,
        (items, chosen) => {
          const source = csvSource(csvText(exportTable(items, chosen)));
          const mapping = guessMapping(source);
          expect(mapping.knownExport).toBe('own');
          const result = sheetDrafts(source, mapping, []);
          expect(result.problems).toEqual([]);
          expect(result.rows.map((row) => exportedFields(row.draft))).toEqual(
            items.map(exportedFields),
          );
          expect(result.rows.every((row) => row.draft.image === '')).toBe(true);
        },
      ),
    );
  });

  it('through the import button with every field equal when its values are single lines', () => {
    fc.assert(
      fc.property(library(unguarded, line.map(unguarded)), language, (items, chosen) => {
        const drafts = parseCsvRows(csvText(exportTable(items, chosen))).map(toItemDraft);
        expect(drafts.map(exportedFields)).toEqual(items.map(exportedFields));
      }),
    );
  });
});
