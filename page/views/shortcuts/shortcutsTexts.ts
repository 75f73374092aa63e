import type { Language } from '../../shared/language';

const zh = {
  title: '键盘快捷键',
  openHint: '键盘快捷键（?）',
  newItemHint: '快捷键：Ctrl+N',
  or: '或',
  search: '搜索',
  newItem: '新增物品',
  closeDialog: '关闭对话框',
  recordProgress: '在进度数值框中记录进度',
  showList: '显示本列表',
  print: '打印当前列表的清单',
  discardTyped: '关闭并放弃刚才输入的内容？',
};

export type ShortcutsTexts = Record<keyof typeof zh, string>;

const en: ShortcutsTexts = {
  title: 'Keyboard shortcuts',
  openHint: 'Keyboard shortcuts (?)',
  newItemHint: 'Shortcut: Ctrl+N',
  or: 'or',
  search: 'Search',
  newItem: 'New item',
  closeDialog: 'Close a dialog',
  recordProgress: 'Record the number in the progress field',
  showList: 'Show this list',
  print: 'Print the inventory of the list',
  discardTyped: 'Close and discard what you typed?',
};

export const shortcutsTexts: Record<Language, ShortcutsTexts> = { zh, en };
