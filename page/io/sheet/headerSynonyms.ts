import { halfWidth } from '../../shared/halfWidth';
import { csvHeaderAliases } from '../csv';
import type { SheetField } from './sheetMapping';

// Headers people give each field in lists kept by hand, in both languages, besides the import
// button's own header names.
const synonyms: Readonly<Record<SheetField, readonly string[]>> = {
  name: [
    '名字',
    '物品',
    '物品名称',
    '品名',
    '书名',
    '标题',
    '商品名称',
    'Title',
    'Item',
    'Item Name',
    'Product',
    'Entry Name',
  ],
  type: ['类别', '分类', '种类', 'Category', 'Kind', 'Item Type'],
  brand: ['出版社', 'Publisher', 'Label'],
  author: ['著者', '作者/译者', 'Authors', 'Creator', 'Creators', 'Artist'],
  manufacturer: ['厂商', '生产商', '厂家', 'Maker', 'Made By'],
  purchaseDate: [
    '购入日期',
    '购买时间',
    '购入时间',
    '入手日期',
    '入手时间',
    '日期',
    'Purchase Date',
    'Purchased',
    'Date Purchased',
    'Bought',
    'Date Bought',
  ],
  price: ['单价', '金额', '购买价格', '入手价', '售价', 'Cost', 'Purchase Price', 'Paid', 'Amount'],
  status: ['阅读状态', 'State'],
  progress: ['完成度', '阅读进度', 'Percent', '% Complete'],
  notes: [
    '说明',
    '描述',
    '笔记',
    '评论',
    '短评',
    'Note',
    'Description',
    'Comment',
    'Comments',
    'Review',
  ],
  tags: ['分组', 'Tag', 'Labels', 'Keywords'],
  image: ['封面', 'Cover'],
};

// Headers compare without regard to case, width or runs of blanks.
export function headerKey(header: string): string {
  return halfWidth(header).replace(/\s+/g, ' ').trim().toLowerCase();
}

const fieldByHeader = new Map<string, SheetField>(
  (Object.keys(synonyms) as SheetField[]).flatMap((field) =>
    [...csvHeaderAliases[field], ...synonyms[field]].map(
      (header) => [headerKey(header), field] as const,
    ),
  ),
);

export function synonymField(header: string): SheetField | undefined {
  return fieldByHeader.get(headerKey(header));
}
