// Types for the browser tests, which are TypeScript.
export declare function startCountingServer(): Promise<{
  base: string;
  requests: string[];
  close: () => Promise<void>;
}>;
