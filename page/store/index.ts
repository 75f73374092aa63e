// What the rest of the page may use of the store. Every change runs through the store's queue,
// so nothing outside the store loads or saves the document itself.
export { changeItems, undoBulkChange, type BulkChange, type BulkResult } from './bulkItems';
export { replaceCovers, type CoverReplacement, type CoverReplacementResult } from './covers';
export {
  createItem,
  deleteItem,
  insertItems,
  updateItem,
  type ItemDraft,
  type ItemPatch,
} from './items';
export { ImportWontFit, insertImportedItems, removeImportedItems } from './importedItems';
export { hostOffer, readHostStatus, type LibraryLocation } from './hostOffer';
export { libraryLocation } from './libraryPlace';
export { LibraryTooLargeForWeb, moveLibraryToFile, moveLibraryToWeb } from './libraryMove';
export { isNativeShell } from './persistence';
export { listItems, listTags, listTypes, readLibrary } from './reading';
export { replaceLibrary } from './restore';
export {
  migrateSheetMappings,
  readSheetMapping,
  storeSheetMapping,
  type SheetMappingEntry,
} from './sheetMappings';
export { onOffSetting } from './onOffSetting';
export { notifyStorageChanged, watchStorage } from './storageChanges';
export { currentStorageUsage, storedCost, type StorageUsage } from './storageUsage';
export { createTag, deleteTag } from './tags';
export {
  defaultTypes,
  fallbackType,
  type Item,
  type LibraryDocument,
  type ProgressEntry,
  type Tag,
  type TagRef,
} from './libraryDocument';
export { addType, removeType } from './typeNames';
export {
  findItemPlace,
  putItemBack,
  putLibraryTextBack,
  readLibraryText,
  UndoRefused,
  type ItemPlace,
} from './undo';
export { watchLibrary } from './watch';
