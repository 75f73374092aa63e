// Types for the browser tests, which are TypeScript.
export declare function mark(where: string): string;
export declare const tagNames: string[];
export declare const hostileType: string;
export declare const historyNotes: string[];
export declare const notes: string;
export declare function hostileContent(base: string): {
  restoredItems: { name: string; image: string }[];
  csvRows: { name: string; notes: string; tags: string; image: string }[];
  backup: { items: { name: string; brand: string; status: string }[] };
  csvText: string;
};
export declare function pageTraces(): {
  marks: string[] | null;
  handlers: string[];
  embedded: number;
};
