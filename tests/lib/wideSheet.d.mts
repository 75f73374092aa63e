// Types for the browser and unit tests, which are TypeScript.
export declare const wideColumns: number;
export declare const wideHeader: string[];
export declare function wideCsv(rowCount?: number): string;
