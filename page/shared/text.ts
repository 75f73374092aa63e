// A value as text; a record whose own conversion is broken (imported JSON may carry a
// "toString" member that is no function) reads as the empty text rather than failing.
export function stringOf(value: unknown): string {
  try {
    return String(value);
  } catch {
    return '';
  }
}
