import { type Language, localeOf, perLanguage } from '../../shared/language';
import { toNumber } from '../../shared/numbers';
import { asText, recordsOf, textsOf } from '../../shared/records';
import type { Item } from '../../store';
import { dateInstant, tagRefName } from '../common/displayRules';

export type SortKey = 'createdAt' | 'name' | 'purchaseDate' | 'price' | 'progress';

export const sortOptions: readonly { value: SortKey; labelZh: string; labelEn: string }[] = [
  { value: 'createdAt', labelZh: '创建时间', labelEn: 'Created Time' },
  { value: 'name', labelZh: '名称', labelEn: 'Name' },
  { value: 'purchaseDate', labelZh: '购买日期', labelEn: 'Purchase Date' },
  { value: 'price', labelZh: '价格', labelEn: 'Price' },
  { value: 'progress', labelZh: '进度', labelEn: 'Progress' },
];

export function isSortKey(value: string): value is SortKey {
  return sortOptions.some((option) => option.value === value);
}

// Entries of the loaded lists that are no records, or stored types that are no text, are left out.
export function filterTypes(storedTypes: readonly unknown[], items: readonly unknown[]): string[] {
  const itemTypes = recordsOf<Item>(items)
    .map((item) => item.type)
    .filter((type): type is string => typeof type === 'string' && type.trim() !== '');
  return [...new Set([...textsOf(storedTypes), ...itemTypes])];
}

export function inUseTypes(items: readonly unknown[]): Set<string> {
  const types = new Set<string>();
  for (const item of recordsOf<Item>(items)) {
    if (typeof item.type === 'string' && item.type !== '') types.add(item.type);
  }
  return types;
}

function tagNames(item: Item): string[] {
  return Array.isArray(item.tags) ? item.tags.map(tagRefName) : [];
}

function searchFields(item: Item): string[] {
  return [item.name, item.brand, item.author, tagNames(item).join(' ')].map((part) =>
    asText(part).toLowerCase(),
  );
}

// The same fields for the looser search, each tag apart: its pinyin runs leave blanks out, and a
// run must not reach from one tag into the next.
export function looseSearchFields(item: Item): string[] {
  return [item.name, item.brand, item.author].map(asText).concat(tagNames(item));
}

// Each item's sort key is read once, not at every comparison: a date is parsed, a name made text.
function sortedBy<K>(items: Item[], keyOf: (item: Item) => K, compare: (a: K, b: K) => number) {
  const keyed = items.map((item) => ({ item, key: keyOf(item) }));
  keyed.sort((a, b) => compare(a.key, b.key));
  return keyed.map((entry) => entry.item);
}

// Newest first; items without a readable date follow all dated ones and keep their list order.
function newestFirst(first: number | undefined, second: number | undefined): number {
  if (first === undefined || second === undefined) {
    return (first === undefined ? 1 : 0) - (second === undefined ? 1 : 0);
  }
  return second - first;
}

const largestFirst = (first: number, second: number) => second - first;

const collator = perLanguage((language) => new Intl.Collator(localeOf(language)));

// Unnamed items follow all named ones and keep their list order.
function byName(language: Language) {
  const compareText = collator(language).compare;
  return (first: string, second: string) => {
    if (first === '' || second === '') return (first === '' ? 0 : 1) - (second === '' ? 0 : 1);
    return compareText(first, second);
  };
}

function sortItems(items: Item[], sortKey: SortKey, language: Language): Item[] {
  switch (sortKey) {
    case 'name':
      return sortedBy(items, (item) => asText(item.name), byName(language));
    case 'price':
    case 'progress':
      return sortedBy(items, (item) => toNumber(item[sortKey]), largestFirst);
    default:
      return sortedBy(items, (item) => dateInstant(item[sortKey]), newestFirst);
  }
}

export interface ListSettings {
  searchText: string;
  typeFilter: string;
  sortKey: SortKey;
  language: Language;
  // With the looser search on, an item the search text leaves out may still match this way.
  looseMatch?: ((query: string) => (item: Item) => boolean) | null;
}

export function visibleItems(items: readonly unknown[], settings: ListSettings): Item[] {
  const query = settings.searchText.trim().toLowerCase();
  const loose = query === '' ? null : (settings.looseMatch?.(settings.searchText) ?? null);
  const shown = recordsOf<Item>(items).filter(
    (item) =>
      (settings.typeFilter === '' || item.type === settings.typeFilter) &&
      (query === '' ||
        searchFields(item).some((part) => part.includes(query)) ||
        (loose !== null && loose(item))),
  );
  return sortItems(shown, settings.sortKey, settings.language);
}
