import { toNumberValue } from '../../shared/numbers';
import { asText, isRecord } from '../../shared/records';
import type { Item } from '../../store';
import { historyOf } from './charts/progressChart';
import { dateInstant, tagRefName } from './displayRules';
import { progressPace } from './progressPace';

export interface Tally {
  count: number;
  // Sums are kept in whole cents so that the rows add up to the total exactly.
  spendCents: number;
}

// The exact amount of a sum in cents, as data attributes carry it beside the shown format.
export function exactAmount(cents: number): string {
  return String(cents / 100);
}

export interface TypeRow extends Tally {
  type: string;
}

export interface YearRow extends Tally {
  // null for the items without a usable purchase date.
  year: number | null;
}

export interface CountRow {
  key: string;
  count: number;
}

export interface StalledItem {
  item: Item;
  idleDays: number;
}

export interface PricedItem {
  item: Item;
  cents: number;
}

// Values that could not be read, left out of the figures they would have entered.
export interface Skipped {
  records: number;
  prices: number;
  dates: number;
  progress: number;
}

export interface InsightsFigures extends Tally {
  priced: number;
  done: number;
  inProgress: number;
  byType: TypeRow[];
  byYear: YearRow[];
  byStatus: CountRow[];
  topTags: CountRow[];
  stalled: StalledItem[];
  priciest: PricedItem[];
  skipped: Skipped;
}

const topTagCount = 10;
const priciestCount = 5;
// Purchase years outside this window are taken for typing slips and would stretch the chart.
const earliestYear = 1900;
const yearsAhead = 1;

function isBlank(value: unknown): boolean {
  return value === undefined || value === null || value === '';
}

// The price in whole cents, undefined when there is none and NaN when it cannot be read.
function priceCents(price: unknown): number | undefined {
  if (isBlank(price)) return undefined;
  const cents = Math.round(toNumberValue(price) * 100);
  return Number.isSafeInteger(cents) ? cents : Number.NaN;
}

// The purchase year as the card shows the date (its UTC day), undefined when there is no date and
// NaN when the date cannot be read or lies far outside the years anyone buys in.
function purchaseYear(date: unknown, latestYear: number): number | undefined {
  if (isBlank(date)) return undefined;
  const instant = dateInstant(date);
  if (instant === undefined) return Number.NaN;
  const year = new Date(instant).getUTCFullYear();
  return year >= earliestYear && year <= latestYear ? year : Number.NaN;
}

// The progress limited to 0..100, undefined when there is none and NaN when it cannot be read.
function progressOf(progress: unknown): number | undefined {
  if (progress === undefined || progress === null) return undefined;
  const value = toNumberValue(progress);
  return Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : Number.NaN;
}

// Most items carry no tags and no progress history; passing over their empty lists without
// building anything keeps the pass quick in the app's engine over thousands of items.
function hasEntries(list: unknown): list is unknown[] {
  return Array.isArray(list) && list.length > 0;
}

function addTo<K>(tallies: Map<K, Tally>, key: K, cents: number) {
  const tally = tallies.get(key) ?? { count: 0, spendCents: 0 };
  tally.count += 1;
  tally.spendCents += cents;
  tallies.set(key, tally);
}

function countIn(counts: Map<string, number>, key: string) {
  counts.set(key, (counts.get(key) ?? 0) + 1);
}

// Largest count first, equal counts by name, so the rows do not follow the list's sort order.
function byCountThenName<T extends { count: number }>(name: (row: T) => string) {
  return (a: T, b: T) => b.count - a.count || (name(a) < name(b) ? -1 : name(a) > name(b) ? 1 : 0);
}

function countRows(counts: Map<string, number>): CountRow[] {
  return [...counts]
    .map(([key, count]) => ({ key, count }))
    .sort(byCountThenName((row) => row.key));
}

// Keeps the most expensive items seen so far, most expensive first, the first met ahead on a tie.
function keepPriciest(priciest: PricedItem[], entry: PricedItem) {
  let at = priciest.length;
  while (at > 0 && priciest[at - 1].cents < entry.cents) at -= 1;
  if (at >= priciestCount) return;
  priciest.splice(at, 0, entry);
  if (priciest.length > priciestCount) priciest.pop();
}

// Every figure of the insights, in one pass over the items.
export function insightsFigures(items: readonly unknown[], now: number): InsightsFigures {
  const latestYear = new Date(now).getUTCFullYear() + yearsAhead;
  const skipped: Skipped = { records: 0, prices: 0, dates: 0, progress: 0 };
  const types = new Map<string, Tally>();
  const years = new Map<number | null, Tally>();
  const statuses = new Map<string, number>();
  const tags = new Map<string, number>();
  const stalled: StalledItem[] = [];
  const priciest: PricedItem[] = [];
  let count = 0;
  let spendCents = 0;
  let priced = 0;
  let done = 0;
  let inProgress = 0;

  for (const entry of items) {
    if (!isRecord(entry)) {
      skipped.records += 1;
      continue;
    }
    const item = entry as Item;
    count += 1;

    let cents = priceCents(item.price);
    if (Number.isNaN(cents)) {
      skipped.prices += 1;
      cents = undefined;
    }
    if (cents !== undefined) {
      priced += 1;
      spendCents += cents;
      keepPriciest(priciest, { item, cents });
    }

    const type = typeof item.type === 'string' && item.type.trim() !== '' ? item.type : '';
    addTo(types, type, cents ?? 0);

    let year = purchaseYear(item.purchaseDate, latestYear);
    if (Number.isNaN(year)) {
      skipped.dates += 1;
      year = undefined;
    }
    addTo(years, year ?? null, cents ?? 0);

    countIn(statuses, asText(item.status).trim());

    if (hasEntries(item.tags)) {
      for (const name of new Set(item.tags.map(tagRefName))) if (name !== '') countIn(tags, name);
    }

    const progress = progressOf(item.progress);
    if (Number.isNaN(progress)) skipped.progress += 1;
    else if (progress === 100) done += 1;
    else if (progress !== undefined && progress > 0) {
      inProgress += 1;
      const pace = hasEntries(item.progressHistory)
        ? progressPace(historyOf(item.progressHistory), now)
        : undefined;
      if (pace?.kind === 'stalled') stalled.push({ item, idleDays: pace.days });
    }
  }

  const byYear = [...years]
    .map(([year, tally]) => ({ year, ...tally }))
    .sort((a, b) => (a.year ?? Infinity) - (b.year ?? Infinity));
  if (!years.has(null)) byYear.push({ year: null, count: 0, spendCents: 0 });

  return {
    count,
    spendCents,
    priced,
    done,
    inProgress,
    byType: [...types]
      .map(([type, tally]) => ({ type, ...tally }))
      .sort(byCountThenName((row) => row.type)),
    byYear,
    byStatus: countRows(statuses),
    topTags: countRows(tags).slice(0, topTagCount),
    stalled: stalled.sort((a, b) => b.idleDays - a.idleDays),
    priciest,
    skipped,
  };
}
