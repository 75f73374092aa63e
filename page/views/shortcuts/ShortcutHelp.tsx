import type { Language } from '../../shared/language';
import { Dialog } from '../common/Dialog';
import { modalFrame } from '../common/modalFrame';
import { shortcutsTexts, type ShortcutsTexts } from './shortcutsTexts';

// The keys as the keyboard labels them, each with what it does.
const rows: readonly { keys: readonly string[]; does: keyof ShortcutsTexts }[] = [
  { keys: ['/', 'Ctrl+F'], does: 'search' },
  { keys: ['Ctrl+N'], does: 'newItem' },
  { keys: ['Esc'], does: 'closeDialog' },
  { keys: ['Enter'], does: 'recordProgress' },
  { keys: ['?'], does: 'showList' },
  { keys: ['Ctrl+P'], does: 'print' },
];

export interface ShortcutHelpProps {
  language: Language;
  onClose: () => void;
}

export function ShortcutHelp({ language, onClose }: ShortcutHelpProps) {
  const texts = shortcutsTexts[language];
  return (
    <Dialog {...modalFrame} title={texts.title} onClose={onClose} panelClass="shortcut-help-panel">
      <dl className="shortcut-help-list">
        {rows.map(({ keys, does }) => (
          <div key={does}>
            <dt>
              {keys.map((key, index) => (
                <span key={key}>
                  {index > 0 && ` ${texts.or} `}
                  <kbd>{key}</kbd>
                </span>
              ))}
            </dt>
            <dd>{texts[does]}</dd>
          </div>
        ))}
      </dl>
    </Dialog>
  );
}
