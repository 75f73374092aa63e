// Types for the browser tests, which are TypeScript.
import type { LibraryDocument } from './library.mjs';

export declare const duneBackup: LibraryDocument<{ _id: number; name: string }>;
export declare function countLoadingFrames(): void;
export declare function loadingFrames(): number;
export declare function refuseReads(key: string): void;
export declare function allowReads(): void;
