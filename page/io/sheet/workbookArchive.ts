import { maxWorkbookBytes, maxWorkbookPartBytes } from './sheetLimits';
import { SheetReadFailure } from './sheetReadFailure';

// A workbook's zip archive, whose parts are inflated only when asked for.
export interface WorkbookArchive {
  // The texts of those of the parts that exist, by path.
  read(paths: readonly string[]): Map<string, string>;
}

// Opens the archive's directory; each read first checks the sizes the directory states, so no
// part past the bounds is ever inflated. (A part that inflates to more than it states is cut at
// its stated size, which leaves its XML malformed.)
export async function openWorkbookArchive(bytes: Uint8Array): Promise<WorkbookArchive> {
  const { unzipSync } = await import('fflate');
  const sizes = new Map<string, number>();
  unzipSync(bytes, {
    filter: (entry) => {
      // A name may occur more than once, and every occurrence is inflated.
      const size = Math.max(entry.size, entry.originalSize);
      sizes.set(entry.name, (sizes.get(entry.name) ?? 0) + size);
      return false;
    },
  });
  let inflated = 0;
  return {
    read(paths) {
      const wanted = new Set(paths.filter((path) => sizes.has(path)));
      for (const path of wanted) {
        const size = sizes.get(path) ?? 0;
        inflated += size;
        if (size > maxWorkbookPartBytes || inflated > maxWorkbookBytes) {
          throw new SheetReadFailure('tooExpanded');
        }
      }
      const parts = unzipSync(bytes, { filter: (entry) => wanted.has(entry.name) });
      const decoder = new TextDecoder();
      return new Map(Object.entries(parts).map(([path, data]) => [path, decoder.decode(data)]));
    },
  };
}
