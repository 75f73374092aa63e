// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare const undoLibrary: LibraryDocument<{ _id: number; name: string }, { _id: number }>;
