import { textColumn } from './textColumns';

export type Language = 'zh' | 'en';

const languages: Record<Language, Language> = { zh: 'zh', en: 'en' };

// Plain script can hand a view any value as its language; such a value reads as the language the
// view names as its fallback.
export function knownLanguage(language: string, fallback: Language): Language {
  return textColumn<string, Language>(languages, language, fallback);
}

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

// One value per language, made when that language first asks for it. Formatters and collators
// are costly to build: a thousand cards that each built their own would feel it.
export function perLanguage<Value>(
  make: (language: Language) => Value,
): (language: Language) => Value {
  const made = new Map<Language, Value>();
  return (language) => {
    if (!made.has(language)) made.set(language, make(language));
    return made.get(language) as Value;
  };
}
