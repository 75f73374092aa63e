import { startTransition, useEffect, useState } from 'react';

// How long the search field must rest before a large list follows it: longer than the gap between
// keys of someone typing a word, so a burst of keys costs one list update, not one per key.
export const searchQuietMs = 150;

// The text once it has stopped changing for `quietMs`. The update is a transition, so React renders
// the list behind whatever the user does next and the field itself never waits for it. With no
// quiet time the text is followed at once, in the same render as the field.
export function useSettledText(text: string, quietMs = searchQuietMs): string {
  const [settled, setSettled] = useState(text);
  const atOnce = quietMs === 0;
  // Kept in step while following at once, so that a rest that starts later starts from the text.
  if (atOnce && settled !== text) setSettled(text);
  useEffect(() => {
    if (atOnce || text === settled) return undefined;
    const timer = window.setTimeout(() => startTransition(() => setSettled(text)), quietMs);
    return () => window.clearTimeout(timer);
  }, [text, settled, quietMs, atOnce]);
  return atOnce ? text : settled;
}
