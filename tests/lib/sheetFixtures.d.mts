// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from "./library.mjs";

export interface ExpectedItem {
  name: string;
  type: string;
  author?: string;
  brand?: string;
  status?: string;
  progress?: number;
  price?: number;
  purchaseDate?: string;
  tagNames?: string[];
  notes?: string;
}

export declare const sheetLibrary: LibraryDocument<
  { _id: number; name: string; [member: string]: unknown },
  { _id: number }
>;
export declare const goodreadsCsv: string;
export declare const goodreadsItems: ExpectedItem[];
export declare const gb18030Csv: Uint8Array;
export declare const gb18030Items: ExpectedItem[];
export declare const problemCsv: string;
export declare const problems: { row: number; column: string; value: string }[];
export declare const duplicatesCsv: string;
export declare const duplicatesKept: string[];
export declare function formattedWorkbook(): Uint8Array;
export declare const workbookSheetNames: string[];
export declare const workbookItem: ExpectedItem;
export declare function oversizedCsv(): Uint8Array;
export declare const notATable: Uint8Array;
