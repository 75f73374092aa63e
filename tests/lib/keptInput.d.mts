// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare const keptInputLibrary: LibraryDocument<{ _id: number; name: string }, never>;
export declare const droppedSheet: { name: string; text: string };
export declare const keptInputTexts: Record<'zh' | 'en', { refused: string; discard: string }>;
