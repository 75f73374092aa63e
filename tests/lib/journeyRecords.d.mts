// Types for the browser tests, which are TypeScript.
type ReadableItem = Record<string, unknown>;

export declare const svgCover: string;
export declare function readableItem(item: {
  createdAt: string;
  updatedAt: string;
  progressHistory: { progress: number; notes: string }[];
  image: string;
}): ReadableItem;
export declare function addedItems(names: { book: string; tag: string }): ReadableItem[];
export declare function importedItems(names: {
  lamp: string;
  book: string;
  publisher: string;
  price: number;
  tags: string[];
}): ReadableItem[];
