import type { CSSProperties } from 'react';

// No card is shorter or narrower than these, whatever it holds or however wide the window is.
const shortestCardPx = 150;
const narrowestColumnPx = 140;
// Far taller than any card: a full cover, every row, lines of tags, in the widest column.
const tallestCardPx = 1000;

// Enough cards to fill the window's height in the first column.
export function firstColumnCount(windowHeight: number): number {
  return Math.ceil(windowHeight / shortestCardPx) + 1;
}

// Enough cards to fill the whole window.
export function screenfulCount(windowWidth: number, windowHeight: number): number {
  return firstColumnCount(windowHeight) * Math.max(1, Math.floor(windowWidth / narrowestColumnPx));
}

// While only the first cards are drawn they fill the first column from the top, where the whole
// list will put them too: balanced over every column they would move once the rest arrives.
export function firstCardsGridStyle(firstCount: number): CSSProperties {
  return { columnFill: 'auto', height: `${firstCount * tallestCardPx}px` };
}
