// Types for the browser tests, which are TypeScript.
export declare function bundlePageStore(): Promise<string>;
export declare function runStoreOperation(
  session: unknown,
  operation: string,
  args: unknown[],
): Promise<unknown>;
