// The engine's own Number() follows exactly the rules the library relies on: it reads trimmed
// decimal, signed, exponent, "Infinity" and unsigned 0x/0o/0b forms, with an empty text (or one
// of white space only) reading as 0.

// A number stays as it is; text, booleans and null convert as Number() does; an absent value,
// or one Number() cannot take (a symbol), is not a number.
export function toNumberValue(value: unknown): number {
  if (value === undefined || typeof value === 'symbol') return NaN;
  try {
    return Number(value);
  } catch {
    return NaN;
  }
}

// The finite number a value converts to, or the fallback.
export function toNumber(value: unknown, fallback = 0): number {
  const converted = toNumberValue(value);
  return Number.isFinite(converted) ? converted : fallback;
}
