import { lazyDialog, lazyView } from '../common/lazyView';

// Every dialog and the bulk bar load when they are first opened, so that what the page loads
// before its first card is the list and what surrounds it. The spreadsheet dialog brings its
// readers and writers with it.
export const LazyItemForm = lazyDialog(() =>
  import('../editor/ItemForm').then((module) => module.ItemForm),
);
export const LazyProgressTracker = lazyDialog(() =>
  import('../tracker/ProgressTracker').then((module) => module.ProgressTracker),
);
export const LazyTypeManager = lazyDialog(() =>
  import('../itemTypes/TypeManager').then((module) => module.TypeManager),
);
export const LazyStorageDialog = lazyDialog(() =>
  import('../storage/StorageDialog').then((module) => module.StorageDialog),
);
export const LazyInsightsDialog = lazyDialog(() =>
  import('../insights/InsightsDialog').then((module) => module.InsightsDialog),
);
export const LazySheetDialog = lazyDialog(() =>
  import('../transfer/SheetDialog').then((module) => module.default),
);
export const LazyShortcutHelp = lazyDialog(() =>
  import('../shortcuts/ShortcutHelp').then((module) => module.ShortcutHelp),
);
export const LazyBulkBar = lazyView(() =>
  import('../bulk/BulkBar').then((module) => module.BulkBar),
);
