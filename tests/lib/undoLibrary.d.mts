// Types for the browser tests, which are TypeScript.
export declare const undoLibrary: {
  counters: { item: number; tag: number };
  items: { _id: number; name: string; type: string }[];
  tags: { _id: number; name: string; parent: number | null }[];
  types: string[];
  meta: { defaultsSeeded: boolean };
};
