// Text conversion shared by the store. The engine's own trim follows exactly the rule the library
// relies on: it removes every Unicode white-space and line-break character.

export function trimText(value: string): string {
  return value.trim();
}
