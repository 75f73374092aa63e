// The store's operations, bundled on their own for browser tests that drive them directly against
// the engine's real storage and its quota.
import { restoreLibrary } from '../../io/backup';
import { createItem, deleteItem, insertItems, updateItem } from '../../store/items';
import { loadLibrary } from '../../store/persistence';
import { createTag, deleteTag } from '../../store/tags';
import { addType, removeType } from '../../store/typeNames';

export const store = {
  loadLibrary,
  createItem,
  updateItem,
  deleteItem,
  insertItems,
  createTag,
  deleteTag,
  addType,
  removeType,
  restoreLibrary,
};
