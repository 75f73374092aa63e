import { localeOf } from '../../../shared/language';
import { wholePercent } from '../../../shared/percent';
import { recordsOf } from '../../../shared/records';
import type { ProgressEntry } from '../../../store';
import { dateInstant } from '../displayRules';

// Restored libraries may hold entries with any member missing; entries that are no records are
// left out.
export type HistoryEntry = Partial<ProgressEntry>;

export function historyOf(progressHistory: unknown): HistoryEntry[] {
  return recordsOf<HistoryEntry>(progressHistory);
}

function instantOf(timestamp: unknown): number {
  return dateInstant(timestamp) ?? Number.NaN;
}

// Entries with an unreadable timestamp go last in either direction, in their stored order;
// entries naming the same instant keep their stored order too (the sort is stable).
function orderedBy<T extends HistoryEntry>(history: readonly T[], direction: 1 | -1): T[] {
  return [...history].sort((a, b) => {
    const first = instantOf(a.timestamp);
    const second = instantOf(b.timestamp);
    if (Number.isNaN(first) || Number.isNaN(second)) {
      return Number(Number.isNaN(first)) - Number(Number.isNaN(second));
    }
    return (first - second) * direction;
  });
}

export function newestFirst<T extends HistoryEntry>(history: readonly T[]): T[] {
  return orderedBy(history, -1);
}

export function oldestFirst<T extends HistoryEntry>(history: readonly T[]): T[] {
  return orderedBy(history, 1);
}

// Points spread evenly from x 20 to 780; 0 % at y 190 and 100 % at y 30. Numbers are written
// in the shortest form that reads back as the same double.
export function chartPoints(entriesOldestFirst: readonly HistoryEntry[]): string {
  const last = entriesOldestFirst.length - 1;
  return entriesOldestFirst
    .map((entry, index) => {
      const x = (index / last) * 760 + 20;
      const y = 180 - (wholePercent(entry.progress) / 100) * 160 + 10;
      return `${String(x)},${String(y)}`;
    })
    .join(' ');
}

const dateTimeParts: Intl.DateTimeFormatOptions = {
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
};

// Local time in the locale's own pattern: 2026/02/19 14:05 or 02/19/2026, 02:05 PM.
export function formatDateTime(timestamp: unknown, language: string): string {
  const instant = instantOf(timestamp);
  if (Number.isNaN(instant)) return '-';
  return new Date(instant).toLocaleString(localeOf(language), dateTimeParts);
}
