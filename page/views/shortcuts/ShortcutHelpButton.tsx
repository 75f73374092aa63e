import { useRef } from 'react';
import type { Language } from '../../shared/language';
import { liftedStyle } from '../common/lifted';
import { shortcutsTexts } from './shortcutsTexts';
import { useStepAside } from './useStepAside';

export interface ShortcutHelpButtonProps {
  language: Language;
  onOpen: () => void;
  /** How far a bar at the window's foot lifts the button, in pixels. */
  lift: number;
}

// A small round button in the window's corner, out of the page's flow, that lists the shortcuts.
// It steps aside while a card's control passes under it; the "?" key still opens the list then.
export function ShortcutHelpButton({ language, onOpen, lift }: ShortcutHelpButtonProps) {
  const texts = shortcutsTexts[language];
  const button = useRef<HTMLButtonElement>(null);
  const aside = useStepAside(button, lift);
  return (
    <button
      ref={button}
      type="button"
      className={aside ? 'shortcut-help-button aside' : 'shortcut-help-button'}
      aria-label={texts.title}
      aria-haspopup="dialog"
      aria-keyshortcuts="?"
      title={texts.openHint}
      onClick={onOpen}
      style={liftedStyle(lift)}
    >
      ?
    </button>
  );
}
