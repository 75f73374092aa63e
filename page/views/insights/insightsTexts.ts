import type { Language } from '../../shared/language';

const zh = {
  // Names both the list's button and the dialog it opens.
  title: '统计',
  scope: '当前列表 {count} 项',
  print: '打印清单',
  count: '物品',
  spend: '总花费',
  priced: '有价格',
  done: '已完成',
  inProgress: '进行中',
  stalled: '已停滞',
  byType: '按类型',
  byYear: '按购买年份',
  byStatus: '按状态',
  topTags: '最常用的标签',
  stalledItems: '停滞的物品',
  priciest: '最贵的物品',
  type: '类型',
  year: '年份',
  status: '状态',
  tag: '标签',
  items: '数量',
  spent: '花费',
  noType: '未分类',
  noDate: '无日期',
  noStatus: '无状态',
  idle: '停滞 {days} 天',
  bar: '{label}：{count} 项，{spend}',
  nothingStalled: '没有停滞的物品。',
  nothingPriced: '没有标价的物品。',
  skipped:
    '有 {count} 个值无法读取，未计入统计：价格 {prices} 个，日期 {dates} 个，进度 {progress} 个，损坏的记录 {records} 条。',
};

export type InsightsTexts = Record<keyof typeof zh, string>;

const en: InsightsTexts = {
  title: 'Insights',
  scope: '{count} items in the current list',
  print: 'Print inventory',
  count: 'Items',
  spend: 'Spent',
  priced: 'With a price',
  done: 'Done',
  inProgress: 'In progress',
  stalled: 'Stalled',
  byType: 'By type',
  byYear: 'By year bought',
  byStatus: 'By status',
  topTags: 'Most used tags',
  stalledItems: 'Stalled items',
  priciest: 'Most expensive',
  type: 'Type',
  year: 'Year',
  status: 'Status',
  tag: 'Tag',
  items: 'Items',
  spent: 'Spent',
  noType: 'No type',
  noDate: 'No date',
  noStatus: 'No status',
  idle: 'No progress for {days} days',
  bar: '{label}: {count} items, {spend}',
  nothingStalled: 'Nothing has stalled.',
  nothingPriced: 'No item has a price.',
  skipped:
    '{count} values could not be read and are left out: {prices} prices, {dates} dates, {progress} progress values, {records} damaged records.',
};

export const insightsTexts: Record<Language, InsightsTexts> = { zh, en };
