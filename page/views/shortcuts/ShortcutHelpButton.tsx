import type { Language } from '../../shared/language';
import { liftedStyle } from '../common/lifted';
import { shortcutsTexts } from './shortcutsTexts';

export interface ShortcutHelpButtonProps {
  language: Language;
  onOpen: () => void;
  /** How far a bar at the window's foot lifts the button, in pixels. */
  lift: number;
}

// A small round button in the window's corner, out of the page's flow, that lists the shortcuts.
export function ShortcutHelpButton({ language, onOpen, lift }: ShortcutHelpButtonProps) {
  const texts = shortcutsTexts[language];
  return (
    <button
      type="button"
      className="shortcut-help-button"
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
