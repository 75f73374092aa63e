import type { Language } from '../../shared/language';

const zh = {
  title: '珍藏录 · 物品清单',
  printedOn: '打印于 {date}',
  allItems: '全部物品',
  typeFilter: '类型：{type}',
  search: '搜索：“{text}”',
  selected: '所选的 {count} 项',
  count: '物品',
  spend: '总花费',
  byType: '按类型的花费',
  noType: '未分类',
  cover: '封面',
  name: '名称',
  type: '类型',
  maker: '品牌 / 作者',
  purchaseDate: '购买日期',
  price: '价格',
  status: '状态',
  progress: '进度',
  total: '合计 {count} 项',
  failed: '无法打印清单：{message}',
};

export type InventoryTexts = Record<keyof typeof zh, string>;

const en: InventoryTexts = {
  title: 'Curiotheque · Inventory',
  printedOn: 'Printed {date}',
  allItems: 'All items',
  typeFilter: 'Type: {type}',
  search: 'Search: “{text}”',
  selected: '{count} selected items',
  count: 'Items',
  spend: 'Spent',
  byType: 'Spent by type',
  noType: 'No type',
  cover: 'Cover',
  name: 'Name',
  type: 'Type',
  maker: 'Brand / author',
  purchaseDate: 'Purchased',
  price: 'Price',
  status: 'Status',
  progress: 'Progress',
  total: 'Total, {count} items',
  failed: 'The inventory could not be printed: {message}',
};

export const inventoryTexts: Record<Language, InventoryTexts> = { zh, en };
