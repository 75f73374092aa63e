import { toNumberValue } from '../shared/numbers';

// A percentage limited to 0..100 without rounding; absent when there is no usable number.
export function clampProgress(value: unknown): number | undefined {
  if (value === undefined || value === null) return undefined;
  const progress = toNumberValue(value);
  if (!Number.isFinite(progress)) return undefined;
  return Math.min(100, Math.max(0, progress));
}
