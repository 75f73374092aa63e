import type { Language } from '../../shared/language';
import { bulkTexts } from './bulkTexts';

export interface SelectModeButtonProps {
  language: Language;
  selecting: boolean;
  onToggle: () => void;
}

export function SelectModeButton({ language, selecting, onToggle }: SelectModeButtonProps) {
  return (
    <button
      type="button"
      className="btn btn-soft btn-sm select-mode-btn"
      aria-pressed={selecting}
      onClick={onToggle}
    >
      {bulkTexts[language].selectMode}
    </button>
  );
}
