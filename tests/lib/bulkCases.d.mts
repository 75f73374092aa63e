// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from "./library.mjs";

export interface BulkAction {
  action: "type" | "status" | "add tag" | "remove tag" | "delete";
  value: string;
  changed: Record<number, Record<string, unknown> | null>;
}

export declare const bulkLibrary: LibraryDocument<
  { _id: number; name: string },
  { _id: number }
>;
export declare const selectedNames: string[];
export declare const bulkActions: BulkAction[];
export declare function bulkProblems(
  before: unknown,
  after: unknown,
  changed: BulkAction["changed"],
): string[];
