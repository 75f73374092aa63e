import { useEffect } from 'react';
import { runShortcut, shortcutFor, type ShortcutCommands } from './keyboardShortcuts';

export function useKeyboardShortcuts(commands: ShortcutCommands) {
  useEffect(() => {
    const listener = (event: KeyboardEvent) => {
      const shortcut = shortcutFor(event);
      if (shortcut === undefined) return;
      event.preventDefault();
      runShortcut(shortcut, commands);
    };
    document.addEventListener('keydown', listener);
    return () => document.removeEventListener('keydown', listener);
  }, [commands]);
}
