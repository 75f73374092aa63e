import fc from 'fast-check';
import type { Item, ItemDraft } from '../../store';

// Libraries for the export's round trips, and the fields an export carries.

// Characters that matter to CSV, to formulas, to tag lists and to HTML, among plain ones.
const character = fc.constantFrom(...'aZ9 中文，、"\',;|=+-@<>&\t'.split(''), '\n', 'é', '😀');

// Trimmed texts, of several lines or of one.
export const multiLineText = fc
  .array(character, { maxLength: 12 })
  .map((characters) => characters.join('').trim());
export const singleLineText = multiLineText.map((value) => value.replace(/\n/g, ' ').trim());

const instant = fc.date({
  min: new Date('0001-01-01T00:00:00Z'),
  max: new Date('9999-12-31T23:59:59Z'),
  noInvalidDate: true,
});

// A library as the editor leaves it: trimmed texts, a day or none, numbers or none, named tags.
// Every text goes through `clean`; the notes are drawn from `notes`.
export function exportedLibrary(
  notes: fc.Arbitrary<string>,
  clean: (value: string) => string = (value) => value,
): fc.Arbitrary<Item[]> {
  const texts = singleLineText.map(clean);
  const name = texts.filter((value) => value !== '');
  const tagNames = fc.uniqueArray(
    singleLineText
      .map((value) => clean(value.replace(/\|/g, '').trim()))
      .filter((value) => value !== ''),
    { maxLength: 4 },
  );
  return fc.array(
    fc.record({
      _id: fc.nat(),
      name,
      type: name,
      brand: texts,
      author: texts,
      manufacturer: texts,
      status: texts,
      notes,
      image: fc.constant('data:image/png;base64,AA'),
      purchaseDate: fc.option(
        instant.map((date) => date.toISOString()),
        { nil: undefined },
      ),
      price: fc.option(
        fc.double({ noNaN: true, noDefaultInfinity: true }).map((price) => price + 0),
        { nil: undefined },
      ),
      progress: fc.option(
        fc.double({ min: 0, max: 100, noNaN: true }).map((progress) => progress + 0),
        { nil: undefined },
      ),
      tags: tagNames.map((names) => names.map((tagName, index) => ({ _id: index, name: tagName }))),
    }),
    { minLength: 1, maxLength: 6 },
  );
}

// The exported fields of an item or a draft: dates as their UTC day, tags as their names.
export function exportedFields(record: Item | ItemDraft) {
  return {
    name: record.name,
    type: record.type,
    brand: record.brand,
    author: record.author,
    manufacturer: record.manufacturer,
    purchaseDate: record.purchaseDate
      ? new Date(record.purchaseDate).toISOString().slice(0, 10)
      : undefined,
    price: record.price,
    status: record.status,
    progress: record.progress,
    notes: record.notes,
    tags: (record.tags ?? []).map((tag) =>
      typeof tag === 'string' ? tag : (tag as { name: string }).name,
    ),
  };
}
