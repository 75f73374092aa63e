import type { HistoryEntry } from './charts/progressChart';

export const dayMs = 24 * 60 * 60 * 1000;
const windowDays = 30;
const stallDays = 30;

export type Pace =
  | { kind: 'notEnough' }
  | { kind: 'stalled'; days: number }
  | { kind: 'moving'; pointsPerDay: number; finish?: number };

interface Reading {
  instant: number;
  value: number;
}

// Entries that say when and how far: a readable timestamp no later than now (a clock set back
// must not project from the future) and a finite percentage.
function readings(history: readonly HistoryEntry[], now: number): Reading[] {
  const found: Reading[] = [];
  for (const entry of history) {
    const instant = typeof entry.timestamp === 'string' ? Date.parse(entry.timestamp) : Number.NaN;
    const value = entry.progress;
    if (Number.isNaN(instant) || instant > now) continue;
    if (typeof value !== 'number' || !Number.isFinite(value)) continue;
    found.push({ instant, value: Math.min(100, Math.max(0, value)) });
  }
  // Stable, so entries of the same instant keep their recorded order.
  return found.sort((a, b) => a.instant - b.instant);
}

// The pace over the last 30 days: from the value standing at the window's start (or the first
// reading, when the history starts inside the window) to the latest value, spread over the time
// up to now, never less than a day so readings a moment apart do not give an absurd pace.
export function progressPace(history: readonly HistoryEntry[], now: number): Pace {
  const found = readings(history, now);
  if (found.length < 2) return { kind: 'notEnough' };

  const latest = found[found.length - 1];
  let since = found.length - 1;
  while (since > 0 && found[since - 1].value === latest.value) since -= 1;
  const idleDays = Math.floor((now - found[since].instant) / dayMs);
  if (latest.value < 100 && idleDays >= stallDays) return { kind: 'stalled', days: idleDays };

  const windowStart = now - windowDays * dayMs;
  const before = found.filter((reading) => reading.instant <= windowStart);
  const base = before.length > 0 ? before[before.length - 1] : found[0];
  const spanDays = Math.max(1, (now - Math.max(base.instant, windowStart)) / dayMs);
  const pointsPerDay = (latest.value - base.value) / spanDays;
  if (pointsPerDay <= 0 || latest.value >= 100) return { kind: 'moving', pointsPerDay };
  const finish = now + ((100 - latest.value) / pointsPerDay) * dayMs;
  // Beyond the dates a Date can hold there is nothing to promise.
  return Number.isNaN(new Date(finish).getTime())
    ? { kind: 'moving', pointsPerDay }
    : { kind: 'moving', pointsPerDay, finish };
}
