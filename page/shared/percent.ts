import { toNumber } from './numbers';

// A percentage limited to 0..100 without rounding; 0 when there is no usable number.
export function toPercent(value: unknown): number {
  return Math.min(100, Math.max(0, toNumber(value, 0)));
}
