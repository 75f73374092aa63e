// Types for the browser tests, which are TypeScript.
export declare const typedSearch: {
  text: string;
  backspaces: number;
  seen: [string, string, number][];
};

export declare function watchSearchInput(): void;
