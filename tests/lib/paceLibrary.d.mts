// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare function paceLibrary(
  now: number,
  names: { book: string; device: string },
): LibraryDocument<{ _id: number; name: string }>;
export declare function finishDay(when: { locale: string; from: number; perDay: number }): string;
