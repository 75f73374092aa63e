// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare const trackedBookLibrary: LibraryDocument<{ _id: number; name: string }, never>;
