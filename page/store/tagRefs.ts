import { toNumberValue } from '../shared/numbers';
import { isRecord } from '../shared/records';
import { stringOf } from '../shared/text';
import type { TagRef } from './libraryDocument';

interface RefCandidate {
  idText: string;
  name: string;
}

function candidate(element: unknown): RefCandidate {
  if (isRecord(element)) {
    const idText = element._id === undefined ? '' : stringOf(element._id);
    const label = element.name || element.label;
    return { idText, name: label ? stringOf(label).trim() : '' };
  }
  return { idText: '', name: element ? stringOf(element).trim() : '' };
}

// Turns whatever a caller gives as tags into clean references: records with an optional
// `_id` and a `name` or `label`, or bare values naming a tag. The first element that takes a
// key (its id text, else its name) wins; later ones are dropped.
export function normalizeTagRefs(tags: unknown): TagRef[] {
  if (!Array.isArray(tags)) return [];
  const taken = new Set<string>();
  const refs: TagRef[] = [];
  for (const element of tags) {
    const { idText, name } = candidate(element);
    if (name === '') continue;
    const key = idText === '' ? name : idText;
    if (taken.has(key)) continue;
    taken.add(key);
    if (idText === '') {
      refs.push({ name });
    } else {
      const id = toNumberValue(idText);
      refs.push({ _id: Number.isFinite(id) ? id : null, name });
    }
  }
  return refs;
}
