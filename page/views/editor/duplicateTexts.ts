import type { Language } from '../../shared/language';

const zh = {
  duplicate: '已有同名物品：{name}（{type}）',
  duplicateUntyped: '已有同名物品：{name}',
};

export type DuplicateTexts = Record<keyof typeof zh, string>;

const en: DuplicateTexts = {
  duplicate: 'You already have “{name}” ({type})',
  duplicateUntyped: 'You already have “{name}”',
};

export const duplicateTexts: Record<Language, DuplicateTexts> = { zh, en };
