// The store's operations, bundled on their own for browser tests that drive them directly against
// the engine's real storage and its quota.
import {
  addType,
  createItem,
  createTag,
  deleteItem,
  deleteTag,
  insertItems,
  readLibrary,
  removeType,
  replaceLibrary,
  updateItem,
} from '../../store';

export const store = {
  readLibrary,
  createItem,
  updateItem,
  deleteItem,
  insertItems,
  createTag,
  deleteTag,
  addType,
  removeType,
  replaceLibrary,
};
