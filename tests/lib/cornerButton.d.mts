// Types for the browser tests, which are TypeScript.
export interface Point {
  x: number;
  y: number;
}
export declare function scrollDeleteUnderCorner(): { point: Point; name: string } | null;
export declare function cornerPoints(): { corner: Point; lastDelete: Point; lastName: string };
export declare function reachedAt(point: Point): string | null;
