import type { Language } from '../../shared/language';

const zh = {
  selectMode: '选择',
  toolbar: '批量操作',
  count: '已选 {count} 项',
  setType: '设置类型',
  chooseType: '设置类型…',
  status: '状态',
  statusPlaceholder: '状态（留空即清除）',
  applyStatus: '设置状态',
  addTag: '添加标签',
  removeTag: '移除标签',
  chooseRemovedTag: '移除标签…',
  delete: '删除',
  confirmDelete: '确定要删除选中的 {count} 项吗？',
  export: '导出表格',
  exportFailed: '导出失败：{message}',
  print: '打印清单',
  clear: '取消选择',
};

export type BulkTexts = Record<keyof typeof zh, string>;

const en: BulkTexts = {
  selectMode: 'Select',
  toolbar: 'Bulk actions',
  count: '{count} selected',
  setType: 'Set type',
  chooseType: 'Set type…',
  status: 'Status',
  statusPlaceholder: 'Status (empty clears it)',
  applyStatus: 'Set status',
  addTag: 'Add tag',
  removeTag: 'Remove tag',
  chooseRemovedTag: 'Remove tag…',
  delete: 'Delete',
  confirmDelete: 'Delete the {count} selected items?',
  export: 'Export spreadsheet',
  exportFailed: 'Export failed: {message}',
  clear: 'Clear selection',
  print: 'Print inventory',
};

export const bulkTexts: Record<Language, BulkTexts> = { zh, en };
