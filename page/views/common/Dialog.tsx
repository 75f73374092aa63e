import type { ReactNode } from 'react';
import { useDialogFocus } from './useDialogFocus';
import { useOverlayClose } from './useOverlayClose';

export interface DialogProps {
  /** Names the dialog for assistive technology and heads its panel. */
  title: string;
  onClose: () => void;
  overlayClass: string;
  panelClass: string;
  headerClass: string;
  headerElement: 'div' | 'header';
  headingLevel: 2 | 3;
  closeClass?: string;
  /** A worded close button names itself; without words it shows × and is labelled "Close". */
  closeText?: string;
  closeDisabled?: boolean;
  /** The panel's content under its header. */
  children: ReactNode;
  /** A dialog opened from this one, drawn on its overlay above the panel. */
  above?: ReactNode;
  /** The dialog holds typed work that closing would lose, so Escape asks before it closes. */
  unsaved?: boolean;
}

// Every dialog: an overlay that closes it, one panel that takes the focus, a header with the
// title and a close button, which Escape presses. The dialog is open while it is mounted.
export function Dialog({
  title,
  onClose,
  overlayClass,
  panelClass,
  headerClass,
  headerElement: Header,
  headingLevel,
  closeClass,
  closeText,
  closeDisabled,
  children,
  above,
  unsaved = false,
}: DialogProps) {
  const overlay = useOverlayClose(onClose);
  const panel = useDialogFocus<HTMLDivElement>();
  const Heading = headingLevel === 2 ? 'h2' : 'h3';
  return (
    <div
      className={overlayClass}
      role="dialog"
      aria-modal="true"
      aria-label={title}
      data-unsaved={unsaved || undefined}
      {...overlay}
    >
      <div className={panelClass} ref={panel} tabIndex={-1}>
        <Header className={headerClass}>
          <Heading>{title}</Heading>
          <button
            type="button"
            className={closeClass}
            aria-label={closeText === undefined ? 'Close' : undefined}
            data-shortcut="close"
            onClick={onClose}
            disabled={closeDisabled}
          >
            {closeText ?? '×'}
          </button>
        </Header>
        {children}
      </div>
      {above}
    </div>
  );
}
