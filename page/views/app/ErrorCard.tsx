import type { Language } from '../../shared/language';
import { mainTexts } from '../common/mainTexts';

export interface ErrorCardProps {
  language: Language;
  message: string;
  onRetry: () => void;
}

export function ErrorCard({ language, message, onRetry }: ErrorCardProps) {
  const texts = mainTexts[language];
  return (
    <div className="status-card status-error">
      <strong>{texts.error}:</strong> {message}
      <button type="button" className="btn btn-soft" onClick={onRetry}>
        {texts.retry}
      </button>
    </div>
  );
}
