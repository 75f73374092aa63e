// Types for the browser and page tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

type InventoryItem = { _id: number; name: string } & Record<string, unknown>;

export declare const inventoryCover: string;
export declare const inventoryLibrary: LibraryDocument<InventoryItem, { _id: number; name: string }>;
export declare const inventoryTotals: { count: number; spend: string; zh: string; en: string };
export declare function coveredLibrary(
  count: number,
): LibraryDocument<InventoryItem, { _id: number; name: string }>;
