import type { Language } from '../../shared/language';
import { liftedStyle } from '../common/lifted';
import { formatTemplate } from '../../shared/template';
import { undoTexts, type UndoTexts } from './undoTexts';
import type { UndoOffer, UndoState } from './useUndoOffer';

// Why each kind of change could not be taken back.
const refusedTexts: Record<UndoOffer['kind'], keyof UndoTexts> = {
  delete: 'deleteRefused',
  restore: 'restoreRefused',
  import: 'importRefused',
  bulk: 'bulkRefused',
};

export interface UndoNoticeProps {
  state: UndoState | null;
  language: Language;
  onUndo: () => void;
  onDismiss: () => void;
  /** How far a bar at the window's foot lifts the notice, in pixels. */
  lift: number;
}

// A line at the foot of the window: what just happened and the way back. It never takes the
// focus; a keyboard user reaches its buttons after the list.
export function UndoNotice({ state, language, onUndo, onDismiss, lift }: UndoNoticeProps) {
  const texts = undoTexts[language];
  const found = state?.problem;
  let problem = '';
  if (found?.refused === true) {
    problem = texts[refusedTexts[state!.offer.kind]];
  } else if (found?.refused === false) {
    problem = formatTemplate(texts.failed, { message: found.message });
  }
  return (
    state !== null && (
      <div className="undo-notice" role="status" style={liftedStyle(lift)}>
        <span className="undo-notice-text">{state.offer.describe(language)}</span>
        {problem !== '' && <span className="undo-notice-problem">{problem}</span>}
        {!state.problem?.refused && (
          <button type="button" className="undo-notice-undo" disabled={state.busy} onClick={onUndo}>
            {texts.undo}
          </button>
        )}
        <button
          type="button"
          className="undo-notice-close"
          aria-label={texts.dismiss}
          onClick={onDismiss}
        >
          ×
        </button>
      </div>
    )
  );
}
