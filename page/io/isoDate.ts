const isoDate = /^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:\d{2})?)?$/;

// The engine rolls 2024-02-30 over into March; such a day is no date.
export function isCalendarDay(year: number, month: number, day: number): boolean {
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

// Only the ISO forms are read: the engine's own parser would take texts such as "Model 3"
// for dates. Date-only text means midnight UTC, date-time text without offset local time.
// Anything else gives a date that is not valid.
export function readIsoDate(text: string): Date {
  if (!isoDate.test(text)) return new Date(Number.NaN);
  const [year, month, day] = text.slice(0, 10).split('-').map(Number);
  return isCalendarDay(year, month, day) ? new Date(text) : new Date(Number.NaN);
}
