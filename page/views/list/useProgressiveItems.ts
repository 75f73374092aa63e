import { startTransition, useEffect, useMemo, useState } from 'react';
import { afterNextPaint } from '../common/afterNextPaint';

const nothing: readonly never[] = [];

export interface ProgressiveItems<T> {
  // The items to draw now: the whole list, or its first cards while the rest is being built.
  shown: readonly T[];
  complete: boolean;
}

export interface ProgressiveSettings {
  // The first cards drawn when a change adds more than `atOnceCount` cards to those that stay.
  firstCount: number;
  atOnceCount: number;
  // Counts the user's edits of what the list shows; `settled` once the list follows the last one.
  edit: number;
  settled: boolean;
  // The order chosen for the list: in a new order every card moves, so the list is drawn afresh.
  order: string;
}

// How many of `items` were not drawn before: in the same order the cards that stay keep their place
// and cost little, in a new order every card moves and is drawn afresh.
function addedCount<T extends { _id?: unknown }>(
  items: readonly T[],
  drawn: readonly T[],
  sameOrder: boolean,
): number {
  if (!sameOrder) return items.length;
  const drawnIds = new Set(drawn.map((item) => item._id));
  return items.reduce((count, item) => (drawnIds.has(item._id) ? count : count + 1), 0);
}

// The whole list, or, when a change adds many cards or takes a new order, its first cards at once and
// the whole list in a transition after them. The column flow lays every card out again whenever
// one is added, so the rest is built in React's time slices, which yield to keys and clicks, and
// committed in one piece rather than appended frame by frame. An edit made meanwhile drops the
// pending work: the rest is only drawn for the edit it was asked for, and asked for again once the
// list has settled.
export function useProgressiveItems<T extends { _id?: unknown }>(
  items: readonly T[],
  { firstCount, atOnceCount, edit, settled, order }: ProgressiveSettings,
): ProgressiveItems<T> {
  // The list last drawn whole and its order, and the list whose rest was asked for, with the edit
  // it was for.
  const [whole, setWhole] = useState<{ items: readonly T[]; order: string }>({
    items: nothing,
    order,
  });
  const [wanted, setWanted] = useState<{ items: readonly T[]; edit: number } | null>(null);
  // Few cards added to those that stay cost about a frame: drawn whole at once. Counted only when
  // the list changes, not at every key typed meanwhile.
  const sameOrder = order === whole.order;
  const added = useMemo(
    () => (items === whole.items ? 0 : addedCount(items, whole.items, sameOrder)),
    [items, whole.items, sameOrder],
  );
  const atOnce = added <= atOnceCount;
  const drawWhole = atOnce || (wanted?.items === items && wanted.edit === edit);
  if (drawWhole && (items !== whole.items || order !== whole.order)) setWhole({ items, order });
  const first = useMemo(() => items.slice(0, firstCount), [items, firstCount]);

  useEffect(() => {
    if (drawWhole || !settled) return undefined;
    let current = true;
    // After the first cards are on screen, so that the long work never comes before them.
    void afterNextPaint().then(() => {
      if (current) startTransition(() => setWanted({ items, edit }));
    });
    return () => {
      current = false;
    };
  }, [drawWhole, settled, items, edit]);

  return drawWhole ? { shown: items, complete: true } : { shown: first, complete: false };
}
