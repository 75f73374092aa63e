import { textsOf } from '../../shared/records';
import { defaultTypes } from '../../store';

// Built-in names lead in their own order wherever the stored list holds them; a Set keeps the
// first occurrence of every name, so repeats in the stored list are listed once. Entries that are
// no text are left out.
export function listedTypes(storedTypes: readonly unknown[]): string[] {
  const names = textsOf(storedTypes);
  const stored = new Set(names);
  const listed = new Set(defaultTypes.filter((name) => stored.has(name)));
  for (const name of names) listed.add(name);
  return [...listed];
}

// Protection compares the type texts exactly: a type used only with a trailing blank is free.
export function isTypeInUse(type: string, inUseTypes: ReadonlySet<string>): boolean {
  return inUseTypes.has(type);
}
