import { describe, expect, it } from 'vitest';
import type { Item } from '../../store';
import { clickCard, keepShown, noSelection, selectAllShown, type Selection } from './selection';

const shown: Item[] = [5, 4, 3, 2, 1].map((id) => ({ _id: id, name: `item ${id}` }));

function ids(selection: Selection) {
  return [...selection.ids].sort();
}

describe('selection', () => {
  it('toggles one card per click and selects a range with Shift from the card clicked last', () => {
    let selection = clickCard(noSelection, shown, 4, false);
    selection = clickCard(selection, shown, 1, true);
    expect(ids(selection)).toEqual([1, 2, 3, 4]);
    selection = clickCard(selection, shown, 3, false);
    expect(ids(selection)).toEqual([1, 2, 4]);
    // Upwards from the last click, which is now card 3.
    selection = clickCard(selection, shown, 5, true);
    expect(ids(selection)).toEqual([1, 2, 3, 4, 5]);
  });

  it('toggles alone with Shift when the card clicked last is no longer shown', () => {
    const selection = clickCard(noSelection, shown, 9, false);
    expect(ids(clickCard(selection, shown, 2, true))).toEqual([2, 9]);
  });

  it('selects every shown card, and clears when all are selected', () => {
    const partly = clickCard(noSelection, shown, 2, false);
    const all = selectAllShown(partly, shown);
    expect(ids(all)).toEqual([1, 2, 3, 4, 5]);
    expect(ids(selectAllShown(all, shown))).toEqual([]);
  });

  it('drops hidden cards and keeps the same selection when none is hidden', () => {
    const all = selectAllShown(noSelection, shown);
    expect(keepShown(all, new Set([5, 4, 3, 2, 1]))).toBe(all);
    expect(ids(keepShown(all, new Set([4, 2])))).toEqual([2, 4]);
  });
});
