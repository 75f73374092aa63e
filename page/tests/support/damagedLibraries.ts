import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// Libraries as a restore can leave them, shared with the real app's tests: each case names the
// card titles, the tag tree lines, the offered parent tags (when they differ from the tree) and
// the type manager's list that the page must show for it.
export interface DamagedLibrary {
  case: string;
  library: Record<string, unknown>;
  cards: string[];
  tagTree: string[];
  parents?: string[];
  types: string[];
}

const table = join(import.meta.dirname, '../../../tests/fixtures/damaged-libraries.json');

export const damagedLibraries = JSON.parse(readFileSync(table, 'utf8')) as DamagedLibrary[];
