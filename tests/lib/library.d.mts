// Types for the browser tests, which are TypeScript.
export declare const libraryKey: string;
export declare const unreadablePrefix: string;
export declare const builtInTypes: string[];
export interface LibraryDocument<Item = never, Tag = never> {
  counters: { item: number; tag: number };
  items: Item[];
  tags: Tag[];
  types: string[];
  meta: { defaultsSeeded: boolean };
}
export declare function libraryDocument<
  Item extends { _id: number } = never,
  Tag extends { _id: number } = never,
>(records?: { items?: Item[]; tags?: Tag[]; types?: string[] }): LibraryDocument<Item, Tag>;
export declare const freshDocumentText: string;
