import type { Item } from '../../store';

type ItemId = Item['_id'];

// The cards chosen in selection mode, by item id, and the card clicked last, where a range starts.
export interface Selection {
  ids: ReadonlySet<ItemId>;
  anchor: ItemId | null;
}

export const noSelection: Selection = { ids: new Set(), anchor: null };

// A click on a card's box toggles that card; with Shift it selects every card from the one clicked
// last to this one, in the order shown.
export function clickCard(
  selection: Selection,
  shown: readonly Item[],
  id: ItemId,
  extend: boolean,
): Selection {
  const from = extend ? shown.findIndex((item) => item._id === selection.anchor) : -1;
  const to = shown.findIndex((item) => item._id === id);
  const ids = new Set(selection.ids);
  if (from >= 0 && to >= 0) {
    for (const item of shown.slice(Math.min(from, to), Math.max(from, to) + 1)) ids.add(item._id);
  } else if (ids.has(id)) {
    ids.delete(id);
  } else {
    ids.add(id);
  }
  return { ids, anchor: id };
}

// Selects every card shown; when every one already is, clears instead.
export function selectAllShown(selection: Selection, shown: readonly Item[]): Selection {
  const all = shown.length > 0 && shown.every((item) => selection.ids.has(item._id));
  if (all) return { ids: new Set(), anchor: selection.anchor };
  return { ids: new Set(shown.map((item) => item._id)), anchor: selection.anchor };
}

// Only shown cards stay selected: the same selection when none of its cards is hidden.
export function keepShown(selection: Selection, shownIds: ReadonlySet<ItemId>): Selection {
  const kept = [...selection.ids].filter((id) => shownIds.has(id));
  if (kept.length === selection.ids.size) return selection;
  return { ids: new Set(kept), anchor: selection.anchor };
}
