import type { Language } from '../../shared/language';

const zh = {
  undo: '撤销',
  dismiss: '关闭提示',
  deleted: '已删除“{name}”',
  restored: '资料库已替换为备份中的内容，共 {count} 件物品',
  deleteRefused: '无法撤销：已有物品使用同一编号（可能来自另一个窗口）',
  restoreRefused: '无法撤销：恢复之后资料库又有改动，未做任何覆盖',
  imported: '已从表格导入 {count} 件物品',
  importRefused: '无法撤销：导入的物品之后又有改动，未删除任何物品',
  failed: '撤销失败，未丢失任何数据：{message}',
  bulkChanged: '已批量修改 {count} 件物品',
  bulkDeleted: '已删除 {count} 件物品',
  bulkRefused: '无法撤销：其中有物品之后又有改动，未做任何更改',
};

export type UndoTexts = Record<keyof typeof zh, string>;

const en: UndoTexts = {
  undo: 'Undo',
  dismiss: 'Dismiss',
  deleted: 'Deleted “{name}”',
  restored: 'The library was replaced by the backup. Items now: {count}',
  deleteRefused: 'Cannot undo: an item with the same id exists again (another window?)',
  restoreRefused: 'Cannot undo: the library changed after the restore; nothing was overwritten',
  imported: 'Imported from a spreadsheet. Items: {count}',
  importRefused: 'Cannot undo: an imported item changed since; nothing was removed',
  failed: 'Undo failed, nothing was lost: {message}',
  bulkChanged: 'Changed together. Items: {count}',
  bulkDeleted: 'Deleted together. Items: {count}',
  bulkRefused: 'Cannot undo: one of the items changed since; nothing was changed',
};

export const undoTexts: Record<Language, UndoTexts> = { zh, en };
