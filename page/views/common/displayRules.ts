import { localeOf, perLanguage, type Language } from '../../shared/language';
import { toNumber } from '../../shared/numbers';
import { asText } from '../../shared/records';
import { mainTexts } from './mainTexts';

const currencies: Record<Language, string> = { zh: 'CNY', en: 'USD' };

export function typeLabel(type: unknown, language: Language): string {
  return typeof type === 'string' && type.trim() !== '' ? type : mainTexts[language].allTypes;
}

export function itemDisplayName(item: { name?: unknown }, language: Language): string {
  return asText(item.name) || mainTexts[language].unnamedItem;
}

export function tagRefName(tag: unknown): string {
  if (typeof tag === 'string') return tag;
  if (typeof tag === 'object' && tag !== null) {
    const name = (tag as { name?: unknown }).name;
    if (typeof name === 'string') return name;
  }
  return '';
}

const priceFormat = perLanguage((language): Intl.NumberFormat | null => {
  try {
    return new Intl.NumberFormat(localeOf(language), {
      style: 'currency',
      currency: currencies[language],
      minimumFractionDigits: 2,
      maximumFractionDigits: 2,
    });
  } catch {
    return null;
  }
});

export function formatPrice(price: unknown, language: Language): string {
  if (price === undefined || price === null || price === '') return '-';
  const amount = toNumber(price, Number.NaN);
  if (Number.isNaN(amount)) return asText(price);
  return priceFormat(language)?.format(amount) ?? asText(price);
}

// The instant a stored date text names, or undefined when it names none.
export function dateInstant(value: unknown): number | undefined {
  if (typeof value !== 'string' || value === '') return undefined;
  const instant = Date.parse(value);
  return Number.isNaN(instant) ? undefined : instant;
}

// Building a date formatter costs about a third of a millisecond, which a thousand cards would
// feel at every start and every widened search.
const dateFormat = perLanguage(
  (language) => new Intl.DateTimeFormat(localeOf(language), { timeZone: 'UTC' }),
);

// The editor stores a chosen day as midnight UTC, so the UTC calendar day is the one the user picked.
export function formatDate(date: unknown, language: Language): string {
  const instant = dateInstant(date);
  if (instant === undefined) return '-';
  return dateFormat(language).format(instant);
}
