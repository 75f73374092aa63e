import fc from 'fast-check';
import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import type { Language } from '../../shared/language';
import { toPercent, wholePercent } from '../../shared/percent';
import { recordsOf } from '../../shared/records';
import type { Item } from '../../store/libraryDocument';
import { formatDate, formatPrice, tagRefName, typeLabel } from '../common/displayRules';
import { duplicateOf, nameIndex } from '../editor/duplicateName';
import { ItemCard } from '../list/ItemCard';
import { buildItemDraft, formValuesFrom, typeOptions, unshownDate } from '../editor/itemFormValues';
import { filterTypes, inUseTypes, sortOptions, visibleItems } from '../list/listDerivations';
import {
  chartPoints,
  formatDateTime,
  historyOf,
  newestFirst,
  oldestFirst,
} from '../common/charts/progressChart';
import { progressPace } from '../common/progressPace';
import { buildTagTree } from '../tags/tagTree';
import { listedTypes } from '../itemTypes/typeManagerEntries';

// Member names of every stored record, and the ones that break a value's conversion to text.
const memberNames = [
  '_id',
  'name',
  'type',
  'brand',
  'author',
  'manufacturer',
  'image',
  'purchaseDate',
  'price',
  'notes',
  'status',
  'progress',
  'tags',
  'progressHistory',
  'createdAt',
  'updatedAt',
  'parent',
  'timestamp',
  'label',
  'toString',
  'valueOf',
  'toJSON',
  '__proto__',
];

const { json } = fc.letrec<{ json: unknown }>((tie) => ({
  json: fc.oneof(
    { depthSize: 'small' },
    fc.constantFrom(null, true, false, 0, -1, 1e21, 33.5, '', ' ', '2024-05-01T00:00:00.000Z'),
    fc.constantFrom('+010000-01-01T00:00:00.000Z', '-000001-01-01T00:00:00.000Z', 253402300800000),
    fc.string(),
    fc.double(),
    fc.array(tie('json'), { maxLength: 4 }),
    fc.dictionary(fc.constantFrom(...memberNames), tie('json'), { maxKeys: 6 }),
  ),
}));

// Stored documents are parsed JSON, so "__proto__", "toString" and the like are own members.
const stored = json.map((value) => JSON.parse(JSON.stringify(value) ?? 'null') as unknown);
const storedList = fc.oneof(stored, fc.array(stored, { maxLength: 6 }));
const languages: Language[] = ['zh', 'en'];

describe('the views read any stored JSON without failing', () => {
  it('derives the list, its cards and the type lists', () => {
    fc.assert(
      fc.property(storedList, storedList, fc.string(), (items, types, search) => {
        const list = Array.isArray(items) ? items : [];
        const typeList = Array.isArray(types) ? types : [];
        const offered = filterTypes(typeList, list);
        expect(offered.every((type) => typeof type === 'string')).toBe(true);
        inUseTypes(list);
        listedTypes(typeList);
        duplicateOf(nameIndex(list as Item[], 1), search);
        for (const language of languages) {
          for (const { value: sortKey } of sortOptions) {
            const all = visibleItems(list, { searchText: '', typeFilter: '', sortKey, language });
            expect(all.length).toBe(recordsOf(list).length);
            visibleItems(list, {
              searchText: search,
              typeFilter: offered[0] ?? '',
              sortKey,
              language,
            });
          }
          for (const item of recordsOf<Item>(list)) {
            typeLabel(item.type, language);
            formatPrice(item.price, language);
            formatDate(item.purchaseDate, language);
            toPercent(item.progress);
            if (Array.isArray(item.tags)) item.tags.forEach(tagRefName);
            renderToStaticMarkup(
              createElement(ItemCard, { item, language, onEdit() {}, onTrack() {}, onDelete() {} }),
            );
          }
        }
      }),
      { numRuns: 150 },
    );
  });

  it('fills the editor and builds its draft', () => {
    fc.assert(
      fc.property(stored, storedList, (value, types) => {
        const item = recordsOf<Item>([value])[0] ?? null;
        const values = formValuesFrom(item);
        typeOptions(types, values.type);
        unshownDate(item);
        const draft = buildItemDraft({ ...values, name: 'x' }, item);
        expect(draft).not.toBeNull();
      }),
      { numRuns: 300 },
    );
  });

  it('lists the progress history and the tag tree', () => {
    fc.assert(
      fc.property(stored, storedList, (history, tags) => {
        const entries = historyOf(history);
        for (const entry of newestFirst(entries)) {
          formatDateTime(entry.timestamp, 'zh');
          wholePercent(entry.progress);
        }
        chartPoints(oldestFirst(entries));
        progressPace(entries, Date.parse('2024-06-01T00:00:00.000Z'));
        buildTagTree(recordsOf(tags));
      }),
      { numRuns: 300 },
    );
  });
});
