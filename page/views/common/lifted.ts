import type { CSSProperties } from 'react';

// A control fixed a little above the window's foot, raised further while a bar covers that foot.
export function liftedStyle(lift: number): CSSProperties | undefined {
  return lift > 0 ? { bottom: `calc(${lift}px + 1rem)` } : undefined;
}
