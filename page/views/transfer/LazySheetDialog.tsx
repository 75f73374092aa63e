import { lazy, Suspense } from 'react';
import type { SheetDialogProps } from './SheetDialog';

// The dialog and the readers and writers it uses load when it first opens, so start-up does not
// carry them.
const SheetDialog = lazy(() => import('./SheetDialog'));

export function LazySheetDialog(props: SheetDialogProps) {
  return (
    <Suspense fallback={null}>
      <SheetDialog {...props} />
    </Suspense>
  );
}
