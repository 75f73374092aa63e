// Fixed texts, kept word for word; the editor's new texts go in editorTexts.ts.
import type { Language } from '../../shared/language';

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
};

export const itemFormTexts: Record<Language, ItemFormTexts> = { zh, en };
