// The library the storage-quota tests store, and the store operations they run over it: those that
// need more room and must fail whole when the storage is full, and those that need none.
import { builtInTypes, libraryDocument } from './library.mjs';

const instant = '2024-05-01T00:00:00.000Z';

export const quotaLibrary = libraryDocument({
  items: [
    { _id: 2, name: '相机', type: '其他', tags: [{ _id: 1, name: '旅行' }], progressHistory: [] },
    { _id: 1, name: 'Dune', type: '书籍', tags: [], progressHistory: [] },
  ],
  tags: [{ _id: 1, name: '旅行', parent: null, createdAt: instant, updatedAt: instant }],
  types: [...builtInTypes, 'Games'],
});

const largerBackup = {
  ...quotaLibrary,
  counters: { item: 3, tag: 1 },
  items: [{ _id: 3, name: 'Lamp'.repeat(50), type: '其他' }, ...quotaLibrary.items],
};

export const growingOperations = [
  { operation: 'createItem', args: [{ name: 'Lamp', type: '其他' }] },
  { operation: 'updateItem', args: [1, { notes: 'longer notes '.repeat(20) }] },
  { operation: 'insertItems', args: [[{ name: 'A' }, { name: 'B' }]] },
  { operation: 'createTag', args: ['家居', 1] },
  { operation: 'addType', args: ['Tools'] },
  { operation: 'replaceLibrary', args: [largerBackup] },
];

export const shrinkingOperations = [
  { operation: 'deleteItem', args: [2] },
  { operation: 'deleteTag', args: [1] },
  { operation: 'removeType', args: ['Games'] },
];
