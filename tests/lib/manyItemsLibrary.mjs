// Many plain items of every built-in type, as the page would store them, for timing and sizing.
import { builtInTypes, libraryDocument } from './library.mjs';

export function manyItemsLibraryText(count) {
  const createdAt = '2026-01-02T03:04:05.000Z';
  const items = Array.from({ length: count }, (_, index) => ({
    _id: index + 1,
    name: `Item ${index + 1}`,
    type: builtInTypes[index % builtInTypes.length],
    brand: `Brand ${index % 37}`,
    price: (index % 500) + 0.5,
    status: 'owned',
    progress: index % 101,
    tags: [],
    progressHistory: [],
    createdAt,
    updatedAt: createdAt,
  }));
  return JSON.stringify(libraryDocument({ items }));
}
