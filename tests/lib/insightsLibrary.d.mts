// Types for the browser and page tests, which are TypeScript.
import type { LibraryDocument } from "./library.mjs";

export declare function insightsLibrary(
  now: number,
): LibraryDocument<
  { _id: number; name: string } & Record<string, unknown>,
  { _id: number; name: string }
>;
export declare const insightsExpected: {
  count: number;
  spendCents: number;
  priced: number;
  done: number;
  inProgress: number;
  stalled: string[];
  byType: [string, number, number][];
  byYear: [number | null, number, number][];
  byStatus: [string, number][];
  topTags: [string, number][];
  priciest: string[];
  skipped: { records: number; prices: number; dates: number; progress: number };
};
