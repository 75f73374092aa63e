import type { Language } from '../../shared/language';
import { insightsTexts } from './insightsTexts';

export function InsightsButton({ language, onOpen }: { language: Language; onOpen: () => void }) {
  return (
    <button type="button" className="btn btn-soft btn-sm insights-btn" onClick={onOpen}>
      {insightsTexts[language].title}
    </button>
  );
}
