import { memo, useRef, type ReactNode } from 'react';
import type { Language } from '../../shared/language';
import { asText } from '../../shared/records';
import { formatTemplate } from '../../shared/template';
import type { Item } from '../../store';
import { typeLabel } from '../common/displayRules';
import { atOnceCount, firstColumnCount } from './firstScreenful';
import { useFirstColumnStyle } from './useFirstColumnStyle';
import { ItemCard } from './ItemCard';
import { isSortKey, sortOptions, type SortKey } from './listDerivations';
import { keysFrom } from '../common/listKeys';
import { mainTexts } from '../common/mainTexts';
import { SearchPinyinToggle } from './SearchPinyinToggle';
import { useProgressiveItems } from './useProgressiveItems';

export interface ItemListProps {
  items: readonly Item[];
  language: Language;
  filterTypes: readonly string[];
  typeFilter: string;
  searchText: string;
  // How many times the field was edited, and whether the list follows its last edit yet.
  searchEdits: number;
  searchSettled: boolean;
  sortKey: SortKey;
  onTypeFilterChange: (type: string) => void;
  onSearchTextChange: (text: string) => void;
  onSortKeyChange: (key: SortKey) => void;
  onManageTypes: () => void;
  onEdit: (item: Item) => void;
  onTrack: (item: Item) => void;
  onDelete: (id: Item['_id']) => void;
  // Shown beside the count line, outside its text.
  storageMeter?: ReactNode;
  // The button that turns selection mode on and off, after the filters.
  selectModeButton?: ReactNode;
  // The button that opens the insights on the items shown, last in the bar.
  insightsButton?: ReactNode;
  // In selection mode: the chosen items' ids, and what a click on a card's box does.
  selectedIds?: ReadonlySet<Item['_id']> | null;
  onSelect?: (item: Item, extend: boolean) => void;
}

type ItemGridProps = Pick<
  ItemListProps,
  | 'items'
  | 'language'
  | 'searchEdits'
  | 'searchSettled'
  | 'sortKey'
  | 'onEdit'
  | 'onTrack'
  | 'onDelete'
  | 'selectedIds'
  | 'onSelect'
>;

type CardGridProps = Pick<
  ItemListProps,
  'language' | 'onEdit' | 'onTrack' | 'onDelete' | 'selectedIds' | 'onSelect'
> & {
  shown: readonly Item[];
  complete: boolean;
};

// The cards themselves, apart from what decides which of them to draw: a key typed in the search
// field counts as an edit there, and must not walk every card.
const CardGrid = memo(function CardGrid({
  shown,
  complete,
  language,
  onEdit,
  onTrack,
  onDelete,
  selectedIds,
  onSelect,
}: CardGridProps) {
  const keys = keysFrom(shown, (item) => asText(item._id));
  const grid = useRef<HTMLDivElement>(null);
  const style = useFirstColumnStyle(grid, shown, complete);
  return (
    <div className="items-grid" ref={grid} style={style}>
      {shown.map((item, index) => (
        <ItemCard
          key={keys[index]}
          item={item}
          language={language}
          onEdit={onEdit}
          onTrack={onTrack}
          onDelete={onDelete}
          {...(selectedIds && { selected: selectedIds.has(item._id), onSelect })}
        />
      ))}
    </div>
  );
});

// Apart from the filters, so that a key typed in the search field redraws the field alone and the
// cards wait for the list to change.
const ItemGrid = memo(function ItemGrid({
  items,
  language,
  searchEdits,
  searchSettled,
  sortKey,
  ...cardProps
}: ItemGridProps) {
  const firstCount = firstColumnCount(window.innerHeight);
  const { shown, complete } = useProgressiveItems(items, {
    firstCount,
    atOnceCount: atOnceCount(window.innerWidth, window.innerHeight),
    edit: searchEdits,
    settled: searchSettled,
    order: sortKey,
  });
  if (items.length === 0) return <div className="empty-box">{mainTexts[language].noItems}</div>;
  return <CardGrid shown={shown} complete={complete} language={language} {...cardProps} />;
});

export function ItemList({
  items,
  language,
  filterTypes,
  typeFilter,
  searchText,
  searchEdits,
  searchSettled,
  sortKey,
  onTypeFilterChange,
  onSearchTextChange,
  onSortKeyChange,
  onManageTypes,
  onEdit,
  onTrack,
  onDelete,
  storageMeter,
  selectModeButton,
  insightsButton,
  selectedIds,
  onSelect,
}: ItemListProps) {
  const texts = mainTexts[language];

  return (
    <section className="items-section">
      <div className="items-topbar">
        <div>
          <h2>{texts.myItems}</h2>
          <p>{formatTemplate(texts.allItemsCount, { count: items.length })}</p>
          {storageMeter}
        </div>
        <div className="filters-panel">
          <span className="filters-title">{texts.filterAndSort}</span>
          <select
            aria-label={texts.type}
            value={typeFilter}
            onChange={(event) => onTypeFilterChange(event.target.value)}
          >
            <option value="">{texts.allTypes}</option>
            {filterTypes.map((type) => (
              <option key={type} value={type}>
                {typeLabel(type, language)}
              </option>
            ))}
          </select>
          <input
            type="search"
            data-shortcut="search"
            aria-keyshortcuts="/ Control+F"
            placeholder={texts.search}
            value={searchText}
            onChange={(event) => onSearchTextChange(event.target.value)}
          />
          <select
            aria-label={texts.sortBy}
            value={sortKey}
            onChange={(event) => {
              if (isSortKey(event.target.value)) onSortKeyChange(event.target.value);
            }}
          >
            {sortOptions.map((option) => (
              <option key={option.value} value={option.value}>
                {language === 'zh' ? option.labelZh : option.labelEn}
              </option>
            ))}
          </select>
          <button type="button" className="btn btn-soft btn-sm" onClick={onManageTypes}>
            {texts.manageTypes}
          </button>
          <SearchPinyinToggle language={language} />
          {selectModeButton}
          {insightsButton}
        </div>
      </div>
      <ItemGrid
        items={items}
        language={language}
        searchEdits={searchEdits}
        searchSettled={searchSettled}
        sortKey={sortKey}
        onEdit={onEdit}
        onTrack={onTrack}
        onDelete={onDelete}
        selectedIds={selectedIds}
        onSelect={onSelect}
      />
    </section>
  );
}
