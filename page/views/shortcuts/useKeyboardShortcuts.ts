import { useEffect } from 'react';
import type { Language } from '../../shared/language';
import { runShortcut, shortcutFor, type ShortcutCommands } from './keyboardShortcuts';

// The language is the one any question a shortcut asks is put in.
export function useKeyboardShortcuts(commands: ShortcutCommands, language: Language) {
  useEffect(() => {
    const listener = (event: KeyboardEvent) => {
      const shortcut = shortcutFor(event);
      if (shortcut === undefined) return;
      event.preventDefault();
      runShortcut(shortcut, commands, language);
    };
    document.addEventListener('keydown', listener);
    return () => document.removeEventListener('keydown', listener);
  }, [commands, language]);
}
