// No card is shorter or narrower than these, whatever it holds or however wide the window is.
const shortestCardPx = 150;
const narrowestColumnPx = 140;

// Enough cards to fill the window's height in the first column.
export function firstColumnCount(windowHeight: number): number {
  return Math.ceil(windowHeight / shortestCardPx) + 1;
}

// Enough cards to fill the whole window.
function screenfulCount(windowWidth: number, windowHeight: number): number {
  return firstColumnCount(windowHeight) * Math.max(1, Math.floor(windowWidth / narrowestColumnPx));
}

// Up to this many cards added to a list are drawn whole in one frame: in the app at 800 × 600 that
// frame stays within the 100 ms a change has to show its first screenful, even on a loaded machine,
// so drawing the first cards apart would gain nothing. Medians from the change to the frame painted,
// quiet machine / loaded: 5 cards 21 / 25 ms, 40 cards 33 / 55 ms, 60 cards 41 / 94 ms; loaded, 80
// cards took 162 ms and 100 cards 258 ms.
const drawnWholeLimit = 60;

// How many cards a change may add and still be drawn whole at once. Never fewer than a screenful:
// a list drawn in two steps must hold more cards in every column than its first column's first
// cards, or they would move to another column once the rest comes.
export function atOnceCount(windowWidth: number, windowHeight: number): number {
  return Math.max(drawnWholeLimit, screenfulCount(windowWidth, windowHeight));
}
