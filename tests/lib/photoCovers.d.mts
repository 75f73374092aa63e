// Types for the browser tests, which are TypeScript.
export declare function choosePhoto(): Promise<number>;
export declare function storePhotoCovers(options: { key: string; language: 'zh' | 'en' }): void;
