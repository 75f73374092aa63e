// What each key does is decided here from the event and the page as it stands; the actions are
// the same clicks and focus moves a user makes by hand, so no dialog needs to know about keys.

export type Shortcut = 'focusSearch' | 'newItem' | 'closeDialog' | 'recordProgress';

const fieldSelector = 'input, textarea, select, [contenteditable=""], [contenteditable="true"]';
const progressFieldSelector = '.progress-input-row input[type="number"]';

function topmostDialog(): HTMLElement | undefined {
  const dialogs = document.querySelectorAll<HTMLElement>('[role="dialog"][aria-modal="true"]');
  return dialogs[dialogs.length - 1];
}

// Nothing while an input method composes: its keys belong to the text being composed.
export function shortcutFor(event: KeyboardEvent): Shortcut | undefined {
  if (event.isComposing || event.keyCode === 229) return undefined;
  const target = event.target instanceof Element ? event.target : null;
  const inField = target?.closest(fieldSelector) != null;
  const command = event.ctrlKey || event.metaKey;
  const dialogOpen = topmostDialog() !== undefined;
  if (event.key === 'Escape') return dialogOpen ? 'closeDialog' : undefined;
  if (event.key === 'Enter' && !command && target?.matches(progressFieldSelector)) {
    return 'recordProgress';
  }
  if (dialogOpen || event.altKey) return undefined;
  const key = event.key.toLowerCase();
  if (command && !event.shiftKey && key === 'n') return 'newItem';
  if (inField) return undefined;
  if ((key === '/' && !command) || (command && !event.shiftKey && key === 'f')) {
    return 'focusSearch';
  }
  return undefined;
}

export function runShortcut(shortcut: Shortcut, openNewItem: () => void): void {
  if (shortcut === 'focusSearch') {
    document.querySelector<HTMLInputElement>('.filters-panel input[type="search"]')?.focus();
  } else if (shortcut === 'newItem') {
    openNewItem();
  } else if (shortcut === 'closeDialog') {
    // Every dialog's header holds its close button first.
    topmostDialog()
      ?.querySelector<HTMLButtonElement>(':scope > * > [class$="-header"] > button')
      ?.click();
  } else {
    document.querySelector<HTMLButtonElement>('.progress-submit:not(:disabled)')?.click();
  }
}
