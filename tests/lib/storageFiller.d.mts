// Types for the browser tests, which are TypeScript.
export declare function fillStorage(options?: { fill?: string; leave?: number }): number;
export declare function removeFillers(): void;
