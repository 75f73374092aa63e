// Types for the browser tests, which are TypeScript.
export declare const longListSize: number;
export declare function longListText(): string;
export declare const longListNames: { createdAt: string[]; progress: string[] };
export declare function cardNamesOnceComplete(count: number): string[] | null;
export declare function watchCardsAtKeys(): void;
export declare function cardColumns(): number[];
export declare function searchAndLook(
  text: string,
): Promise<{ countLine: string; columns: number[] }>;
export declare function sortAndLook(key: string): Promise<string[]>;
