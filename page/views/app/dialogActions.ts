import {
  addType,
  changeItems,
  createTag,
  deleteTag,
  insertImportedItems,
  listTags,
  removeType,
  replaceCovers,
  updateItem,
} from '../../store';
import type { BulkActions } from '../bulk/BulkBar';
import type { ProgressActions } from '../tracker/ProgressTracker';
import type { SheetActions } from '../transfer/SheetDialog';
import type { StorageActions } from '../storage/StorageDialog';
import type { TagActions } from '../tags/TagManager';
import type { TypeActions } from '../itemTypes/TypeManager';

// The operations the page's dialogs work with. The dialogs take them as props, so that their
// tests can hand them stand-ins.
export const tagActions: TagActions = { listTags, createTag, deleteTag };
export const typeActions: TypeActions = { addType, removeType };
export const progressActions: ProgressActions = { updateItem };
// Making covers compact needs the picture code, which loads at its first use.
export const storageActions: StorageActions = {
  compactCover: async (file) => (await import('../../images/compactCover')).compactCoverImage(file),
  replaceCovers,
};
export const sheetActions: SheetActions = { insertImportedItems };
export const bulkActions: BulkActions = { changeItems };
