export type Language = 'zh' | 'en';

// The locale each interface language formats numbers and dates in.
const locales: Record<Language, string> = { zh: 'zh-CN', en: 'en-US' };

export function localeOf(language: Language): string {
  return locales[language];
}
