import { useCallback, useEffect, useState } from 'react';
import type { Language } from '../../shared/language';

export const languageKey = 'language';

function readStoredLanguage(): Language {
  try {
    const stored = localStorage.getItem(languageKey);
    return stored === 'en' || stored === 'zh' ? stored : 'zh';
  } catch {
    return 'zh';
  }
}

// The preference is a convenience: a storage that refuses it must not break the page.
function storeLanguage(language: Language): void {
  try {
    localStorage.setItem(languageKey, language);
  } catch (error) {
    console.warn('Language not stored', error);
  }
}

// The stored choice is read before the first display, so the page never shows a frame in the
// other language; every value in use, the first one included, is written back.
export function useLanguage(): [Language, () => void] {
  const [language, setLanguage] = useState<Language>(readStoredLanguage);

  useEffect(() => {
    storeLanguage(language);
  }, [language]);

  const toggleLanguage = useCallback(() => {
    setLanguage((current) => (current === 'zh' ? 'en' : 'zh'));
  }, []);

  return [language, toggleLanguage];
}
