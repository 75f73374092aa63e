// The library the pace tests open, built from the moment the test runs since the pace is measured
// up to now: a book read two points a day for ten days up to a minute ago, a second book stopped
// 45 days ago, and a device with a single entry. The first book and the device are named by the
// test, which types and reads those names.
import { libraryDocument } from './library.mjs';

const dayMs = 86_400_000;

export function paceLibrary(now, { book, device }) {
  const at = (daysAgo) => new Date(now - daysAgo * dayMs - 60_000).toISOString();
  // The history as [days ago, percent] pairs, oldest first.
  const item = (id, name, type, history) => ({
    _id: id,
    name,
    type,
    progress: history.at(-1)[1],
    tags: [],
    progressHistory: history.map(([daysAgo, progress]) => ({
      timestamp: at(daysAgo),
      progress,
      notes: '',
    })),
    createdAt: at(60),
    updatedAt: at(0),
  });
  return libraryDocument({
    items: [
      item(3, book, '书籍', [
        [10, 0],
        [0, 20],
      ]),
      item(2, '三体', '书籍', [
        [50, 5],
        [45, 9],
      ]),
      item(1, device, '电子产品', [[3, 30]]),
    ],
  });
}

// A page function: the day a pace in points a day reaches 100 % from a value, in the page's date
// pattern for the locale.
export function finishDay({ locale, from, perDay }) {
  return new Date(Date.now() + ((100 - from) / perDay) * 86_400_000).toLocaleDateString(locale);
}
