// Types for the browser tests' configuration, which is TypeScript.
export declare const chromiumLaunchOptions: {
  executablePath: string;
  args: string[];
};
