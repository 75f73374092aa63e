import { asText, isRecord } from '../../shared/records';
import { tagRefName } from './displayRules';

// React keys for the entries of a list, from the id each entry carries. A restored library may
// repeat an id, so every key also holds how often its id has come up so far: no two entries share
// a key, and an entry keeps its key when an entry before it goes away.
export function keysFrom<T>(entries: readonly T[], idOf: (entry: T) => string): string[] {
  const seen = new Map<string, number>();
  return entries.map((entry) => {
    const id = idOf(entry);
    const count = (seen.get(id) ?? 0) + 1;
    seen.set(id, count);
    return `${count}:${id}`;
  });
}

// A tag reference is known by its id; one without an id, by its name.
export function tagRefId(tag: unknown): string {
  const id = isRecord(tag) ? tag._id : undefined;
  return id === undefined || id === null ? `name ${tagRefName(tag)}` : `id ${asText(id)}`;
}
