import { loadLibrary, saveLibrary } from './persistence';
import { runExclusive } from './queue';

export interface CoverReplacement {
  id: number;
  // The cover the new one was made from, and the new one.
  from: string;
  to: string;
}

export interface CoverReplacementResult {
  replaced: number;
  // Items whose cover changed (or which went away) since it was read: never overwritten.
  skipped: number;
}

// All covers in one load and one save; a refused save changes nothing. A new cover is an update
// of its item like any other, so each changed item takes the moment of the save as updatedAt.
export function replaceCovers(replacements: CoverReplacement[]): Promise<CoverReplacementResult> {
  return runExclusive(async () => {
    const library = await loadLibrary();
    const instant = new Date().toISOString();
    let replaced = 0;
    for (const { id, from, to } of replacements) {
      const item = library.items.find((found) => found?._id === id && found.image === from);
      if (!item) continue;
      item.image = to;
      item.updatedAt = instant;
      replaced += 1;
    }
    if (replaced > 0) await saveLibrary(library);
    return { replaced, skipped: replacements.length - replaced };
  });
}
