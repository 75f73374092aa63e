// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare const quotaLibrary: LibraryDocument<{ _id: number; name: string }, { _id: number }>;
export declare const growingOperations: { operation: string; args: unknown[] }[];
export declare const shrinkingOperations: { operation: string; args: unknown[] }[];
