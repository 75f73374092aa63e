import { useLayoutEffect, useState, type CSSProperties, type RefObject } from 'react';

// A card's height with its margins: what it takes of a column.
function columnShare(card: Element): number {
  const style = getComputedStyle(card);
  return (
    card.getBoundingClientRect().height +
    parseFloat(style.marginTop) +
    parseFloat(style.marginBottom)
  );
}

// While only the first cards of a list are drawn they fill the first column from the top, where the
// whole list will put them too: balanced over every column they would move once the rest arrives.
// The grid is as tall as those cards, measured before the frame is painted and again whenever one
// of them changes size (a cover decoded), so that nothing below the list waits far down under an
// empty box, and no card spills into the next column.
export function useFirstColumnStyle(
  grid: RefObject<HTMLDivElement | null>,
  shown: readonly unknown[],
  complete: boolean,
): CSSProperties | undefined {
  const [heightPx, setHeightPx] = useState<number | null>(null);
  useLayoutEffect(() => {
    const box = grid.current;
    if (complete || box === null) return undefined;
    const cards = [...box.children];
    const measure = () =>
      setHeightPx(Math.ceil(cards.reduce((height, card) => height + columnShare(card), 0)) + 1);
    measure();
    const observer = new ResizeObserver(measure);
    for (const card of cards) observer.observe(card);
    return () => observer.disconnect();
  }, [grid, shown, complete]);
  if (complete) return undefined;
  return heightPx === null
    ? { columnFill: 'auto' }
    : { columnFill: 'auto', height: `${heightPx}px` };
}
