// Types for the browser tests, which are TypeScript.
export declare function failDatesOf1999(): void;
export declare function withItemOf1999<Library extends object>(
  library: Library,
): Library & { items: { _id: number; name: string; purchaseDate: string }[] };
