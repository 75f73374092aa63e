import { useState } from 'react';
import { languageTag } from '../../shared/language';
import { AppHeader } from './AppHeader';
import { ErrorCard } from './ErrorCard';
import { headerFileHandlers } from '../transfer/headerFiles';
import { mainTexts } from '../common/mainTexts';
import { useLanguage } from './useLanguage';

export interface FailurePageProps {
  message: string;
  /** Draws the page anew. */
  onRetry: () => void;
}

// What the page shows when drawing it failed: the header, whose backup and import need nothing
// of the failed views, and the error card. A restore or an import draws the page anew.
export function FailurePage({ message, onRetry }: FailurePageProps) {
  const [language, toggleLanguage] = useLanguage();
  const [shownMessage, setShownMessage] = useState(message);
  const texts = mainTexts[language];

  // Backup and import clear the error text as they begin; the card keeps the last failure.
  const setErrorText = (text: string) => {
    if (text !== '') setShownMessage(text);
  };

  const { backup, importChosenFile } = headerFileHandlers({
    texts,
    setErrorText,
    reloadItems: async () => onRetry(),
  });

  return (
    <div className="app-shell" lang={languageTag(language)}>
      <AppHeader
        language={language}
        visible
        autoBackupNotice=""
        onToggleLanguage={toggleLanguage}
        onAddItem={onRetry}
        onBackup={backup}
        onImportFile={importChosenFile}
        onOpenSheets={onRetry}
      />
      <main className="app-main">
        <ErrorCard language={language} message={shownMessage} onRetry={onRetry} />
      </main>
      <footer className="app-footer">{texts.footer}</footer>
    </div>
  );
}
