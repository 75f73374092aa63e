import type { KeyboardEvent as ReactKeyboardEvent } from 'react';

// While an input method composes, its keys belong to the text being composed, never to a command.
export function isComposing(event: KeyboardEvent): boolean {
  return event.isComposing || event.keyCode === 229;
}

// Enter in a field runs the field's action, as Enter submits a form; not with Ctrl or ⌘ held.
export function onPlainEnter(event: ReactKeyboardEvent, action: () => void): void {
  if (event.key !== 'Enter' || event.ctrlKey || event.metaKey) return;
  if (isComposing(event.nativeEvent)) return;
  event.preventDefault();
  action();
}
