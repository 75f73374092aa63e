import type { Language } from '../../shared/language';
import { storeSearchPinyin, useSearchPinyin } from './searchPinyinPreference';

const toggleTexts: Record<Language, { label: string; tooltip: string }> = {
  zh: {
    label: '拼音',
    tooltip: '搜索时也按拼音全拼、首字母、繁简字和全角半角查找，例如 hlm 可找到红楼梦',
  },
  en: {
    label: 'Pinyin',
    tooltip:
      'Also find items by full pinyin, pinyin initials, traditional or simplified characters and full-width letters, e.g. hlm finds 红楼梦',
  },
};

// Beside the search: whether it also matches the ways Chinese is typed.
export function SearchPinyinToggle({ language }: { language: Language }) {
  const on = useSearchPinyin();
  const texts = toggleTexts[language];
  return (
    <label className="search-pinyin" title={texts.tooltip}>
      <input
        type="checkbox"
        className="search-pinyin-toggle"
        checked={on}
        onChange={(event) => storeSearchPinyin(event.currentTarget.checked)}
      />
      {texts.label}
    </label>
  );
}
