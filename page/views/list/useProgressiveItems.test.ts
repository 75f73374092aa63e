import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useProgressiveItems } from './useProgressiveItems';

interface Card {
  _id: number;
}

// Cards numbered from `first` to `last`, in that order (descending when `last` is smaller).
function cards(first: number, last: number): Card[] {
  const step = last >= first ? 1 : -1;
  return Array.from({ length: Math.abs(last - first) + 1 }, (_, index) => ({
    _id: first + index * step,
  }));
}

const firstCount = 5;
const atOnceCount = 25;

interface Props {
  items: readonly Card[];
  order: string;
  settled: boolean;
  edit: number;
}

function renderList(items: readonly Card[]) {
  return renderHook(
    ({ items: shownItems, order, settled, edit }: Props) =>
      useProgressiveItems(shownItems, { firstCount, atOnceCount, edit, settled, order }),
    { initialProps: { items, order: 'createdAt', settled: true, edit: 0 } },
  );
}

// Lets the first cards be painted and the rest be built in its transition.
async function afterPaint() {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(1000);
  });
}

const ids = (shown: readonly Card[]) => shown.map((card) => card._id);

describe('useProgressiveItems', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const library = cards(1, 1000);
  it.each([
    // A few cards more than a screenful, added to cards that stay.
    ['widened by few', cards(1, 30), cards(1, 55), 'createdAt', 'whole'],
    ['widened by many', cards(1, 11), library, 'createdAt', 'two steps'],
    ['narrowed', library, cards(1, 11), 'createdAt', 'whole'],
    // The type filter switched between two large halves that share no card.
    ['switched to a disjoint half', cards(1, 500), cards(501, 1000), 'createdAt', 'two steps'],
    ['switched to an overlapping list', cards(1, 500), cards(20, 510), 'createdAt', 'whole'],
    ['put in a new order', library, cards(1000, 1), 'name', 'two steps'],
    ['a short list put in a new order', cards(1, 20), cards(20, 1), 'name', 'whole'],
  ] as const)('%s: drawn %s', async (_case, previous, next, order, drawn) => {
    const { result, rerender } = renderList(previous);
    await afterPaint();
    expect(result.current).toEqual({ shown: previous, complete: true });

    rerender({ items: next, order, settled: true, edit: 1 });
    if (drawn === 'two steps') {
      expect(result.current).toEqual({ shown: next.slice(0, firstCount), complete: false });
      await afterPaint();
    }
    expect(result.current).toEqual({ shown: next, complete: true });
    await afterPaint();
    expect(result.current.shown).toBe(next);
  });

  it('draws the rest only for the last edit, once the list has settled on it', async () => {
    const { result, rerender } = renderList(cards(1, 11));
    const next = { items: library, order: 'createdAt', settled: true, edit: 1 };
    rerender(next);
    // The field is edited again before the first cards are painted: the rest waits for the list.
    rerender({ ...next, settled: false, edit: 2 });
    await afterPaint();
    expect(ids(result.current.shown)).toEqual(ids(library.slice(0, firstCount)));
    expect(result.current.complete).toBe(false);

    rerender({ ...next, edit: 2 });
    await afterPaint();
    expect(result.current).toEqual({ shown: library, complete: true });
  });
});
