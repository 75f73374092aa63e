import { useEffect, useEffectEvent } from 'react';
import { exportBackup } from '../../io/backup';
import type { Language } from '../../shared/language';
import { isNativeShell } from '../../store';
import { mainTexts } from '../common/mainTexts';

export const autoBackupIntervalMs = 300_000;
export const autoBackupNoticeMs = 5_000;

// Backs the library up on a timer inside a native mobile shell only; the desktop never starts it.
// The timer starts afresh whenever the language changes and stops when the caller unmounts.
export function useAutoBackup(language: Language, setNotice: (notice: string) => void): void {
  const announce = useEffectEvent((fileName: string) => {
    setNotice(`${mainTexts[language].backupSaved}: ${fileName}`);
    window.setTimeout(() => setNotice(''), autoBackupNoticeMs);
  });

  useEffect(() => {
    if (!isNativeShell()) return undefined;
    const timer = window.setInterval(() => {
      exportBackup().then(announce, (error: unknown) => {
        console.error('Auto backup failed', error);
      });
    }, autoBackupIntervalMs);
    return () => window.clearInterval(timer);
  }, [language]);
}
