import { toNumber, toNumberValue } from './numbers';
import { asText } from './records';

// Every percentage lies in 0..100. The readers below differ only in how they read a value and
// what a value without a usable number gives, each as its callers need.
function limitPercent(value: number): number {
  return Math.min(100, Math.max(0, value));
}

// For showing a stored progress: unrounded; 0 when there is no usable number.
export function toPercent(value: unknown): number {
  return limitPercent(toNumber(value, 0));
}

// For storing a progress: unrounded; absent when there is no usable number.
export function clampProgress(value: unknown): number | undefined {
  if (value === undefined || value === null) return undefined;
  const progress = toNumberValue(value);
  return Number.isFinite(progress) ? limitPercent(progress) : undefined;
}

// For the tracker's whole steps: a finite number is cut to its whole part; anything else is read
// as text, taking the digits after optional leading white space and one sign, up to the first
// non-digit; 0 when there are none.
export function wholePercent(value: unknown): number {
  if (typeof value === 'number')
    return Number.isFinite(value) ? limitPercent(Math.trunc(value)) : 0;
  if (value === undefined || value === null) return 0;
  const match = /^\s*([+-]?)(\d+)/.exec(asText(value));
  if (!match) return 0;
  const digits = Number(match[2]);
  return limitPercent(match[1] === '-' ? -digits : digits);
}

// For the editor's field: the leading whole number of the text; undefined when it has no digits.
export function parsePercent(text: string): number | undefined {
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) ? undefined : limitPercent(value);
}
