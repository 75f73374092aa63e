import type { Language } from '../../shared/language';

const zh = {
  duplicate: '已有同名物品：{name}（{type}）',
  duplicateUntyped: '已有同名物品：{name}',
  keptDate: '保留原值：{date}',
};

export type EditorTexts = Record<keyof typeof zh, string>;

const en: EditorTexts = {
  duplicate: 'You already have “{name}” ({type})',
  duplicateUntyped: 'You already have “{name}”',
  keptDate: 'Kept as stored: {date}',
};

export const editorTexts: Record<Language, EditorTexts> = { zh, en };
