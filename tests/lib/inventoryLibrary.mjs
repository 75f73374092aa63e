// Libraries for the printed inventory's tests in Chromium and in the app: a small one whose every
// printed value is known, and a long one with a cover on every item for counting pages.
import { libraryDocument } from './library.mjs';

// A small picture, so that every cover in the long library costs little to store and draw.
export const inventoryCover =
  'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAAGCAIAAABrW6giAAAAO0lEQVR4nA3HMQEAMAgDwXjBASJQkqVefo4NLJbbThItLCKkogsXqcvQg4fM5dEPP/Iu0GAIl6UXL1k+vmkcXcUPnFQAAAAASUVORK5CYII=';

// One minute apart, in the order of the ids.
const createdAt = (id) => new Date(Date.UTC(2026, 0, 10, 8) + id * 60_000).toISOString();

const item = (id, name, members) => ({
  _id: id,
  name,
  tags: [],
  progressHistory: [],
  createdAt: createdAt(id),
  updatedAt: createdAt(id),
  ...members,
});

// Two books, a camera and a coat; the camera has a cover, the coat has no price.
export const inventoryLibrary = libraryDocument({
  items: [
    item(1, 'Paper Moon Atlas', {
      type: '书籍',
      author: 'Ada Lindqvist',
      price: 120.25,
      purchaseDate: '2024-05-01T00:00:00.000Z',
      status: 'shelved',
      progress: 100,
    }),
    item(2, 'Quiet Harbor Field Guide', {
      type: '书籍',
      author: 'Ren Okafor',
      price: 48,
      purchaseDate: '2025-02-14T00:00:00.000Z',
      status: 'reading',
      progress: 35,
    }),
    item(3, 'Rangefinder Mark Two', {
      type: '电子产品',
      brand: 'Lumen',
      price: 1999.5,
      purchaseDate: '2023-11-20T00:00:00.000Z',
      image: inventoryCover,
    }),
    item(4, 'Saltmarsh Wool Coat', { type: '衣物', brand: 'Fjordline' }),
  ],
});

// The printed total of the four prices, in the page's two languages.
export const inventoryTotals = { count: 4, spend: '2167.75', zh: '¥2,167.75', en: '$2,167.75' };

// A long library of covered items, each named "Ledger item <n>".
export function coveredLibrary(count) {
  return libraryDocument({
    items: Array.from({ length: count }, (_, index) =>
      item(index + 1, `Ledger item ${index + 1}`, {
        type: '收藏品',
        brand: 'Ledger',
        price: 10,
        purchaseDate: '2024-01-01T00:00:00.000Z',
        status: 'owned',
        image: inventoryCover,
      }),
    ),
  });
}
