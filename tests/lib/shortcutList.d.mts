// Types for the browser tests, which are TypeScript.
export declare const shortcutList: Record<'zh' | 'en', [string, string][]>;
