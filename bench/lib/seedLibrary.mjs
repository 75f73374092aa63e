// A stored library of many items, as the page itself would save it.
const types = ['书籍', '电子产品', '衣物', '收藏品', '其他'];

export function seededLibraryText(count) {
  const createdAt = '2026-01-02T03:04:05.000Z';
  const items = Array.from({ length: count }, (_, index) => ({
    _id: index + 1,
    name: `Item ${index + 1}`,
    type: types[index % types.length],
    brand: `Brand ${index % 37}`,
    price: (index % 500) + 0.5,
    status: 'owned',
    progress: index % 101,
    tags: [],
    progressHistory: [],
    createdAt,
    updatedAt: createdAt,
  }));
  return JSON.stringify({
    counters: { item: count, tag: 0 },
    items,
    tags: [],
    types,
    meta: { defaultsSeeded: true },
  });
}
