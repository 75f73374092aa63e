import { searchQuietMs } from './useSettledText';

// Up to this many items the list follows every change of the search field in the same frame as the
// field: a key that brings the whole list of 40 back took about a frame more than one that empties
// it (50 against 24 ms in the app, 32 against 9 ms in headless Chromium, on a busy machine), while
// with 100 it took 160 ms in the app. A larger library waits for the field to rest.
export const followAtOnceLimit = 40;

// How long the search field rests before the list follows it, for a library of this size. An
// emptied field is followed at once: nothing more is coming, and the list draws its first cards
// before the rest.
export function searchRestMs(itemCount: number, searchText: string): number {
  return itemCount <= followAtOnceLimit || searchText.trim() === '' ? 0 : searchQuietMs;
}
