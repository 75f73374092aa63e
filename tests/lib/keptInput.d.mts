// Types for the browser tests, which are TypeScript.
export declare const droppedSheet: { name: string; text: string };
export declare const keptInputTexts: Record<'zh' | 'en', { refused: string; discard: string }>;
