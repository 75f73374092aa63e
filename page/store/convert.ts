// Text and number conversion shared by the store. The engine's own trim and Number() follow
// exactly the rules the library relies on: trim removes every Unicode white-space and
// line-break character, and Number() reads trimmed decimal, signed, exponent, "Infinity" and
// unsigned 0x/0o/0b forms, with an empty text reading as 0.

export function trimText(value: string): string {
  return value.trim();
}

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

// A value as text; a record whose own conversion is broken (imported JSON may carry a
// "toString" member that is no function) reads as the empty text rather than failing.
export function textOf(value: unknown): string {
  try {
    return String(value);
  } catch {
    return '';
  }
}
