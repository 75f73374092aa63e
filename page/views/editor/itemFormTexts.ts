import type { Language } from '../../shared/language';
import { textColumn } from '../../shared/textColumns';

const zh = {
  titleCreate: '新增物品',
  titleEdit: '编辑物品',
  name: '名称',
  type: '类型',
  brand: '品牌',
  author: '作者',
  manufacturer: '制造商',
  image: '图片封面',
  purchaseDate: '购买日期',
  price: '价格',
  notes: '备注',
  tags: '标签',
  status: '状态',
  progress: '进度',
  addTag: '选择标签',
  cancel: '取消',
  submitCreate: '创建',
  submitEdit: '保存',
  required: '必填',
  notesPlaceholder: '补充说明（可选）',
  statusPlaceholder: '如：在用、闲置、已完成',
  keptDate: '保留原值：{date}',
};

export type ItemFormTexts = Record<keyof typeof zh, string>;

const en: ItemFormTexts = {
  titleCreate: 'Add Item',
  titleEdit: 'Edit Item',
  name: 'Name',
  type: 'Type',
  brand: 'Brand',
  author: 'Author',
  manufacturer: 'Manufacturer',
  image: 'Cover Image',
  purchaseDate: 'Purchase Date',
  price: 'Price',
  notes: 'Notes',
  tags: 'Tags',
  status: 'Status',
  progress: 'Progress',
  addTag: 'Select Tags',
  cancel: 'Cancel',
  submitCreate: 'Create',
  submitEdit: 'Save',
  required: 'Required',
  notesPlaceholder: 'Additional notes (optional)',
  statusPlaceholder: 'e.g. active, idle, done',
  keptDate: 'Kept as stored: {date}',
};

export const itemFormTexts: { zh: ItemFormTexts; en: ItemFormTexts } = { zh, en };

export function itemFormTextsFor(language: Language): ItemFormTexts {
  return textColumn(itemFormTexts, language, 'zh');
}
