// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from "./library.mjs";

export declare const pinyinLibrary: LibraryDocument<
  { _id: number; name: string },
  { _id: number; name: string }
>;
export declare const pinyinQueries: [
  query: string,
  on: string[],
  off: string[],
][];
export declare function searchFor(text: string): void;
export declare function shownNames(): string[];
