import type { ChangeEvent } from 'react';
import type { Language } from '../../shared/language';
import { mainTexts } from '../common/mainTexts';
import { shortcutsTexts } from '../shortcuts/shortcutsTexts';

export interface AppHeaderProps {
  language: Language;
  visible: boolean;
  autoBackupNotice: string;
  onToggleLanguage: () => void;
  onAddItem: () => void;
  onBackup: () => void;
  onImportFile: (event: ChangeEvent<HTMLInputElement>) => void;
  onOpenSheets: () => void;
}

export function AppHeader({
  language,
  visible,
  autoBackupNotice,
  onToggleLanguage,
  onAddItem,
  onBackup,
  onImportFile,
  onOpenSheets,
}: AppHeaderProps) {
  const texts = mainTexts[language];
  return (
    <header className={`app-header ${visible ? 'visible' : 'hidden'}`}>
      <div className="brand-block">
        <h1>{texts.appTitle}</h1>
        <p>{texts.subtitle}</p>
      </div>
      <div className="header-controls">
        <button type="button" className="lang-toggle" onClick={onToggleLanguage}>
          {language === 'zh' ? '中文' : 'EN'}
        </button>
        <button
          type="button"
          className="btn btn-primary"
          aria-keyshortcuts="Control+N"
          title={shortcutsTexts[language].newItemHint}
          onClick={onAddItem}
        >
          {texts.addItem}
        </button>
        <button type="button" className="btn btn-soft" onClick={onBackup}>
          {texts.backupData}
        </button>
        <label className="btn btn-soft import-btn">
          {texts.importData}
          <input type="file" accept=".json,.csv" onChange={onImportFile} />
        </label>
        {autoBackupNotice !== '' && <div className="auto-backup-notice">{autoBackupNotice}</div>}
        {/* Shown right after the import button; it comes after the header's own controls here. */}
        <button type="button" className="btn btn-soft sheet-btn" onClick={onOpenSheets}>
          {texts.sheets}
        </button>
      </div>
    </header>
  );
}
