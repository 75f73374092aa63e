// Types for the browser tests, which are TypeScript.
export declare function manyItemsLibraryText(count: number): string;
