// Types for the browser tests, which are TypeScript.
export interface Picture {
  width: number;
  height: number;
  colours: [string, string];
  quality: number;
  file: string;
  title?: string;
}
export declare const photo: Picture;
export declare function bookCover(title: string): Picture;
export declare function chooseDrawnCover(picture: Picture): Promise<number>;
export declare function storePhotoCovers(options: { key: string; language: 'zh' | 'en' }): void;
export declare function changeCoverElsewhere(key: string): void;
