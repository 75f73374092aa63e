// The list of keyboard shortcuts as the page shows it on demand: each row's keys and what they do.
export const shortcutList = {
  zh: [
    ['/ 或 Ctrl+F', '搜索'],
    ['Ctrl+N', '新增物品'],
    ['Esc', '关闭对话框'],
    ['Enter', '在进度数值框中记录进度'],
    ['?', '显示本列表'],
    ['Ctrl+P', '打印当前列表的清单'],
  ],
  en: [
    ['/ or Ctrl+F', 'Search'],
    ['Ctrl+N', 'New item'],
    ['Esc', 'Close a dialog'],
    ['Enter', 'Record the number in the progress field'],
    ['?', 'Show this list'],
    ['Ctrl+P', 'Print the inventory of the list'],
  ],
};
