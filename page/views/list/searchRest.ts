import { searchQuietMs } from './useSettledText';

// Up to this many items the list follows every key typed in the search field in the same frame as
// the field; a larger library waits for the field to rest. The limit is WebKit's typing cost: in
// the app a key that brings back a whole list of 40 took 50 ms against 24 ms for one that empties
// it, about a frame more, while with 100 items it took 160 ms, far past the 50 ms a typed
// character has to show (headless Chromium: 32 against 9 ms at 40).
export const followAtOnceLimit = 40;

// How long the search field rests before the list follows it, for a library of this size. An
// emptied field is followed at once: nothing more is coming, and the list draws its first cards
// before the rest.
export function searchRestMs(itemCount: number, searchText: string): number {
  return itemCount <= followAtOnceLimit || searchText.trim() === '' ? 0 : searchQuietMs;
}
