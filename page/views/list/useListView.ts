import { useMemo, useState } from 'react';
import type { Language } from '../../shared/language';
import type { Item } from '../../store';
import { filterTypes, inUseTypes, visibleItems, type SortKey } from './listDerivations';
import { searchRestMs } from './searchRest';
import { useSettledText } from './useSettledText';

// What the list shows of the library: the search, type filter and sort the user chose, and the
// lists derived from them and the library.
export function useListView(
  items: readonly Item[],
  storedTypes: readonly string[],
  language: Language,
) {
  const [searchText, setSearchText] = useState('');
  const [typeFilter, setTypeFilter] = useState('');
  const [sortKey, setSortKey] = useState<SortKey>('createdAt');

  const shownTypes = useMemo(() => filterTypes(storedTypes, items), [storedTypes, items]);
  const usedTypes = useMemo(() => inUseTypes(items), [items]);
  // A filter on a type that is no longer offered would hide everything behind "all types".
  const activeTypeFilter = shownTypes.includes(typeFilter) ? typeFilter : '';
  const listSearchText = useSettledText(searchText, searchRestMs(items.length));
  const shownItems = useMemo(
    () =>
      visibleItems(items, {
        searchText: listSearchText,
        typeFilter: activeTypeFilter,
        sortKey,
        language,
      }),
    [items, listSearchText, activeTypeFilter, sortKey, language],
  );

  return {
    searchText,
    setSearchText,
    typeFilter: activeTypeFilter,
    setTypeFilter,
    sortKey,
    setSortKey,
    shownTypes,
    usedTypes,
    shownItems,
  };
}
