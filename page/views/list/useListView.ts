import { useCallback, useMemo, useState } from 'react';
import type { Language } from '../../shared/language';
import type { Item } from '../../store';
import { filterTypes, inUseTypes, visibleItems, type SortKey } from './listDerivations';
import { searchRestMs } from './searchRest';
import { clickCard, keepShown, noSelection, selectAllShown } from './selection';
import { useLooseSearch } from './useLooseSearch';
import { useSettledText } from './useSettledText';

// What the list shows of the library: the search, type filter and sort the user chose, and the
// lists derived from them and the library; in selection mode, the cards chosen among those shown.
export function useListView(
  items: readonly Item[],
  storedTypes: readonly string[],
  language: Language,
) {
  const [searchText, setSearchText] = useState('');
  // Every edit of the field counts, so that cards asked for before it are not drawn after it.
  const [searchEdits, setSearchEdits] = useState(0);
  const changeSearchText = useCallback((text: string) => {
    setSearchText(text);
    setSearchEdits((count) => count + 1);
  }, []);
  const [typeFilter, setTypeFilter] = useState('');
  const [sortKey, setSortKey] = useState<SortKey>('createdAt');

  const shownTypes = useMemo(() => filterTypes(storedTypes, items), [storedTypes, items]);
  const usedTypes = useMemo(() => inUseTypes(items), [items]);
  // A filter on a type that is no longer offered would hide everything behind "all types".
  const activeTypeFilter = shownTypes.includes(typeFilter) ? typeFilter : '';
  const listSearchText = useSettledText(searchText, searchRestMs(items.length, searchText));
  const looseMatch = useLooseSearch(items);
  const shownItems = useMemo(
    () =>
      visibleItems(items, {
        searchText: listSearchText,
        typeFilter: activeTypeFilter,
        sortKey,
        language,
        looseMatch,
      }),
    [items, listSearchText, activeTypeFilter, sortKey, language, looseMatch],
  );

  const [selecting, setSelecting] = useState(false);
  const [chosen, setChosen] = useState(noSelection);
  const shownIds = useMemo(() => new Set(shownItems.map((item) => item._id)), [shownItems]);
  // A card that a filter or the search hides leaves the selection for good.
  const selection = keepShown(chosen, shownIds);
  if (selection !== chosen) setChosen(selection);
  const selectedItems = useMemo(
    () => shownItems.filter((item) => selection.ids.has(item._id)),
    [shownItems, selection],
  );

  const toggleSelecting = useCallback(() => {
    setSelecting((on) => !on);
    setChosen(noSelection);
  }, []);
  const leaveSelecting = useCallback(() => {
    setSelecting(false);
    setChosen(noSelection);
  }, []);
  const clickItem = useCallback(
    (item: Item, extend: boolean) =>
      setChosen((current) => clickCard(current, shownItems, item._id, extend)),
    [shownItems],
  );
  const selectAll = useCallback(
    () => setChosen((current) => selectAllShown(current, shownItems)),
    [shownItems],
  );
  const clearSelection = useCallback(() => setChosen(noSelection), []);

  return {
    searchText,
    setSearchText: changeSearchText,
    searchEdits,
    searchSettled: searchText === listSearchText,
    typeFilter: activeTypeFilter,
    setTypeFilter,
    sortKey,
    setSortKey,
    shownTypes,
    usedTypes,
    shownItems,
    selecting,
    toggleSelecting,
    leaveSelecting,
    selectedIds: selecting ? selection.ids : null,
    selectedItems,
    clickItem,
    selectAll,
    clearSelection,
  };
}
