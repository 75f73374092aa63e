import { useSyncExternalStore } from 'react';
import { onOffSetting, watchStorage } from '../../store';

export const searchPinyinKey = 'curiotheque_search_pinyin';

const searchPinyin = onOffSetting(searchPinyinKey, 'Search option');

export const storeSearchPinyin = searchPinyin.store;

// Whether the search also matches by pinyin, initials and folded character forms.
export function useSearchPinyin(): boolean {
  return useSyncExternalStore(watchStorage, searchPinyin.read);
}
