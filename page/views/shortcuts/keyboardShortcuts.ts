import type { Language } from '../../shared/language';
import { isComposing } from '../common/keyEvents';
import { shortcutsTexts } from './shortcutsTexts';

// What each key does is decided here from the event and the page as it stands. The page marks the
// shortcuts' targets with data-shortcut: "search" on the search field, "close" on every dialog's
// close button; a dialog holding typed work that closing would lose carries data-unsaved. Commands
// that need the page's state are handed in.

export type Shortcut = 'focusSearch' | 'newItem' | 'closeDialog' | 'showList' | 'print';

export interface ShortcutCommands {
  newItem: () => void;
  showList: () => void;
  print: () => void;
}

const fieldSelector = 'input, textarea, select, [contenteditable=""], [contenteditable="true"]';
const searchSelector = '[data-shortcut="search"]';
const closeSelector = '[data-shortcut="close"]';

// A dialog opened from another is drawn after it, so the last one is on top.
function topmostDialog(): HTMLElement | undefined {
  const dialogs = document.querySelectorAll<HTMLElement>('[role="dialog"][aria-modal="true"]');
  return dialogs[dialogs.length - 1];
}

export function shortcutFor(event: KeyboardEvent): Shortcut | undefined {
  if (isComposing(event)) return undefined;
  const target = event.target instanceof Element ? event.target : null;
  const inField = target?.closest(fieldSelector) != null;
  const command = event.ctrlKey || event.metaKey;
  const dialogOpen = topmostDialog() !== undefined;
  if (event.key === 'Escape') return dialogOpen ? 'closeDialog' : undefined;
  if (dialogOpen || event.altKey) return undefined;
  const key = event.key.toLowerCase();
  if (command && !event.shiftKey && key === 'n') return 'newItem';
  if (inField) return undefined;
  // Outside fields and dialogs, the page's own inventory takes the place of the engine's printing.
  if (command && !event.shiftKey && key === 'p') return 'print';
  if ((key === '/' && !command) || (command && !event.shiftKey && key === 'f')) {
    return 'focusSearch';
  }
  // Shift is how most keyboards type "?".
  if (key === '?' && !command) return 'showList';
  return undefined;
}

// A key is pressed too easily to throw away typed work unasked; the close button still closes at
// once, as it always did.
function closeTopmostDialog(language: Language): void {
  const dialog = topmostDialog();
  if (dialog === undefined) return;
  if (dialog.dataset.unsaved === 'true' && !window.confirm(shortcutsTexts[language].discardTyped)) {
    return;
  }
  dialog.querySelector<HTMLButtonElement>(closeSelector)?.click();
}

export function runShortcut(
  shortcut: Shortcut,
  commands: ShortcutCommands,
  language: Language,
): void {
  if (shortcut === 'focusSearch') {
    document.querySelector<HTMLElement>(searchSelector)?.focus();
  } else if (shortcut === 'newItem') {
    commands.newItem();
  } else if (shortcut === 'showList') {
    commands.showList();
  } else if (shortcut === 'print') {
    commands.print();
  } else {
    closeTopmostDialog(language);
  }
}
