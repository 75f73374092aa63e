// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare const browsingLibrary: LibraryDocument<
  { _id: number; name: string },
  { _id: number; name: string; parent: number | null }
>;
