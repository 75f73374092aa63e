// Types for the browser tests, which are TypeScript.
export declare function pressComposing(key: string): void;
