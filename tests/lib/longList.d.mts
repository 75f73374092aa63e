// Types for the browser tests, which are TypeScript.
export declare const longListSize: number;
export declare function longListText(): string;
export declare const longListNames: { createdAt: string[]; progress: string[] };
export declare const longListTypeSize: number;
export declare function longListNamesOfType(
  order: 'createdAt' | 'progress',
  typeIndex: number,
): string[];
export declare function cardNamesOnceComplete(count: number): string[] | null;
export declare function watchCardsAtKeys(): void;
export declare function cardColumns(): number[];
export declare function footerGap(): number;
export declare function searchAndLook(
  text: string,
): Promise<{ countLine: string; columns: number[]; footerGap: number }>;
export declare function chooseAndLook(choice: string[]): Promise<string[]>;
