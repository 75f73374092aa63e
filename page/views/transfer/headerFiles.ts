import type { ChangeEvent } from 'react';
import { runFileImport, type FileImportPage } from './fileImport';
import type { MainTexts } from '../common/mainTexts';
import { runManualBackup } from './manualBackup';

export interface HeaderFilesPage extends Omit<FileImportPage, 'fileInput' | 'texts'> {
  texts: MainTexts;
}

// The header's backup button and import control, for whichever page draws the header.
export function headerFileHandlers(page: HeaderFilesPage) {
  return {
    backup: () => {
      void runManualBackup({
        backupSavedText: page.texts.backupSaved,
        setErrorText: page.setErrorText,
      });
    },
    importChosenFile: (event: ChangeEvent<HTMLInputElement>) => {
      const input = event.currentTarget;
      void runFileImport(input.files?.[0], { ...page, fileInput: input });
    },
  };
}
