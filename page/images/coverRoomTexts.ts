import type { Language } from '../shared/language';

export interface CoverRoomTexts {
  leftAfterSaving: string;
  wouldNotFit: string;
  almostFull: string;
  compactHint: string;
  useCompact: string;
  compactTooLarge: string;
  compactPreference: string;
}

export const coverRoomTexts: Record<Language, CoverRoomTexts> = {
  zh: {
    leftAfterSaving: '保存后剩余 {left}（共 {limit}）',
    wouldNotFit: '存储空间不足：此封面超出 {missing}，保存会失败。',
    almostFull: '保存后仅剩 {left}，不到 5%。',
    compactHint: '可改用小封面，或保留原图。',
    useCompact: '改用小封面',
    compactTooLarge: '小封面无法压缩到 16 KB 以内，已使用最小的一档。',
    compactPreference: '新选的图片存为小封面',
  },
  en: {
    leftAfterSaving: '{left} of {limit} left after saving',
    wouldNotFit: 'Not enough storage: this cover is {missing} too large to save.',
    almostFull: 'Only {left} would be left after saving, under 5 %.',
    compactHint: 'Use a compact cover, or keep this one.',
    useCompact: 'Use compact cover',
    compactTooLarge: 'The compact cover could not get under 16 KB; the smallest attempt is used.',
    compactPreference: 'Save new pictures as compact covers',
  },
};
