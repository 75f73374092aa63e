import { useEffect, useRef, useState } from 'react';
import type { Item } from '../../store';
import { looseSearchFields } from './listDerivations';
import { useSearchPinyin } from './searchPinyinPreference';

type LooseMatch = (query: string) => (item: Item) => boolean;

// The looser search's match once the option is on and its dictionaries have loaded; they load the
// first time it is turned on, never before, and the keys of the items shown then are made at once.
export function useLooseSearch(items: readonly Item[]): LooseMatch | null {
  const on = useSearchPinyin();
  const [match, setMatch] = useState<LooseMatch | null>(null);
  const latestItems = useRef(items);
  useEffect(() => {
    latestItems.current = items;
  }, [items]);
  const wanted = on && match === null;
  useEffect(() => {
    if (!wanted) return;
    let current = true;
    import('./looseMatch').then(
      ({ looseMatcher }) => {
        if (!current) return;
        const matcher = looseMatcher(looseSearchFields);
        matcher.prepare(latestItems.current);
        setMatch(() => matcher.matchFor);
      },
      (failure: unknown) => console.warn('Pinyin search not loaded', failure),
    );
    return () => {
      current = false;
    };
  }, [wanted]);
  return on ? match : null;
}
