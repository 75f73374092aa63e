import { halfWidth } from './halfWidth';

// The form two names share when a user would call them the same: full-width letters, digits and
// signs read as their half-width forms, runs of blanks (the ideographic space among them) count
// as one, the ends are trimmed and case is ignored.
export function nameKey(name: string): string {
  return halfWidth(name).replace(/\s+/g, ' ').trim().toLowerCase();
}
