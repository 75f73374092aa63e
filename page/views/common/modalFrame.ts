import type { DialogProps } from './Dialog';

// The type manager's dialog frame, which the other tool dialogs share: the overlay, a header
// element and a third-level title.
export const modalFrame = {
  overlayClass: 'modal-overlay',
  headerClass: 'type-modal-header',
  headerElement: 'header',
  headingLevel: 3,
} as const satisfies Partial<DialogProps>;
