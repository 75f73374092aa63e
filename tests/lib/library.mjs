// The page's stored library as tests write and read it: the key it lives under, the built-in
// types, and the document a first start stores.
export const libraryKey = 'curiotheque_data';

// Where the page moves a stored text it cannot read, followed by the moment it did so.
export const unreadablePrefix = `${libraryKey}_unreadable_`;

export const builtInTypes = ['书籍', '电子产品', '衣物', '收藏品', '其他'];

const highestId = (records) =>
  records.reduce((highest, record) => Math.max(highest, record._id), 0);

// A stored document around the given records, its counters at the highest ids in use.
export function libraryDocument({ items = [], tags = [], types = builtInTypes } = {}) {
  return {
    counters: { item: highestId(items), tag: highestId(tags) },
    items,
    tags,
    types,
    meta: { defaultsSeeded: true },
  };
}

// Exactly what the first start stores.
export const freshDocumentText = JSON.stringify(libraryDocument());
