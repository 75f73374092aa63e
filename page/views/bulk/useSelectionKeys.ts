import { useEffect } from 'react';
import { isComposing } from '../common/keyEvents';

export interface SelectionKeys {
  selecting: boolean;
  onSelectAll: () => void;
  onLeave: () => void;
}

// Fields where Ctrl+A selects text rather than cards.
const textFieldSelector =
  'textarea, [contenteditable=""], [contenteditable="true"], input:not([type="checkbox"], [type="radio"], [type="button"], [type="submit"], [type="reset"])';

// In selection mode, while no dialog is open: Escape leaves the mode and Ctrl+A (⌘A) selects every
// shown card, or none when all are.
export function useSelectionKeys({ selecting, onSelectAll, onLeave }: SelectionKeys) {
  useEffect(() => {
    if (!selecting) return;
    const listener = (event: KeyboardEvent) => {
      if (isComposing(event) || document.querySelector('[aria-modal="true"]') !== null) return;
      if (event.key === 'Escape') {
        onLeave();
        return;
      }
      const command = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey;
      if (!command || event.key.toLowerCase() !== 'a') return;
      const target = event.target instanceof Element ? event.target : null;
      if (target?.closest(textFieldSelector)) return;
      event.preventDefault();
      onSelectAll();
    };
    document.addEventListener('keydown', listener);
    return () => document.removeEventListener('keydown', listener);
  }, [selecting, onSelectAll, onLeave]);
}
