import { useEffect } from 'react';
import { runShortcut, shortcutFor } from './keyboardShortcuts';

export function useKeyboardShortcuts(openNewItem: () => void) {
  useEffect(() => {
    const listener = (event: KeyboardEvent) => {
      const shortcut = shortcutFor(event);
      if (shortcut === undefined) return;
      event.preventDefault();
      runShortcut(shortcut, openNewItem);
    };
    document.addEventListener('keydown', listener);
    return () => document.removeEventListener('keydown', listener);
  }, [openNewItem]);
}
