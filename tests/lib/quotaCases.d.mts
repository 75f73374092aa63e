// Types for the browser tests, which are TypeScript.
export declare const quotaLibrary: {
  counters: { item: number; tag: number };
  items: { _id: number; name: string; type: string }[];
  tags: { _id: number; name: string; parent: number | null }[];
  types: string[];
  meta: { defaultsSeeded: boolean };
};
export declare const growingOperations: {
  operation: string;
  args: unknown[];
}[];
export declare const shrinkingOperations: {
  operation: string;
  args: unknown[];
}[];
