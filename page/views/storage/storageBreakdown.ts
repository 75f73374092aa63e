import { compactCoverBytes } from '../../images/compactCover';
import { storedCost, type Item, type StorageUsage } from '../../store';

const jpegDataUrlPrefix = 'data:image/jpeg;base64,';
// The longest data URL of a JPEG within the compact budget.
const compactDataUrlLength = jpegDataUrlPrefix.length + Math.ceil(compactCoverBytes / 3) * 4;

function coverOf(item: Item): string {
  return typeof item.image === 'string' ? item.image : '';
}

export function coversCost(usage: StorageUsage, items: readonly Item[]): number {
  return items.reduce((sum, item) => sum + storedCost(usage, coverOf(item)), 0);
}

// The items that take the most of the library, with what each takes.
export function largestItems(usage: StorageUsage, items: readonly Item[], count: number) {
  return items
    .map((item) => ({ item, size: storedCost(usage, JSON.stringify(item)) }))
    .sort((a, b) => b.size - a.size)
    .slice(0, count);
}

// JPEG data-URL covers over the compact budget; SVGs, addresses and compact covers stay.
export function compactableItems(items: readonly Item[]): Item[] {
  return items.filter((item) => {
    const cover = coverOf(item);
    return (
      typeof item._id === 'number' &&
      cover.startsWith(jpegDataUrlPrefix) &&
      cover.length > compactDataUrlLength
    );
  });
}

// At least what making them compact frees, each new cover taken at the budget's full size.
export function compactingFrees(usage: StorageUsage, items: readonly Item[]): number {
  return items.reduce(
    (sum, item) =>
      sum + storedCost(usage, coverOf(item)) - usage.libraryUnitCost * compactDataUrlLength,
    0,
  );
}
