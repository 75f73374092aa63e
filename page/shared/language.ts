import { textColumn } from './textColumns';

export type Language = 'zh' | 'en';

// The locale each interface language formats numbers and dates in.
const locales: Record<Language, string> = { zh: 'zh-CN', en: 'en-US' };

// The tag the page's outermost element names its language with; English needs no region.
const tags: Record<Language, string> = { zh: 'zh-CN', en: 'en' };

export function languageTag(language: Language): string {
  return tags[language];
}

// A value outside the table, as plain script may hand a view, formats as English.
export function localeOf(language: string): string {
  return textColumn<string, string>(locales, language, 'en');
}
