import type { Language } from '../../shared/language';

const zh = {
  shortcuts:
    '快捷键：/ 或 Ctrl+F 搜索 · Ctrl+N 新增物品 · Esc 关闭对话框 · 进度数值框中按 Enter 记录',
};

export type ShortcutTexts = Record<keyof typeof zh, string>;

const en: ShortcutTexts = {
  shortcuts:
    'Shortcuts: / or Ctrl+F search · Ctrl+N new item · Esc closes a dialog · Enter in the progress number records it',
};

export const shortcutTexts: Record<Language, ShortcutTexts> = { zh, en };
