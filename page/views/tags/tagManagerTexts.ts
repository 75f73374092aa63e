// Fixed texts, kept word for word; the tag manager's new texts go in a table of their own.
import type { Language } from '../../shared/language';

const zh = {
  title: '标签管理',
  loading: '加载中...',
  addTitle: '新建标签',
  name: '标签名称',
  parent: '父标签',
  root: '无（顶级）',
  add: '添加',
  listTitle: '标签列表',
  empty: '暂无标签',
  select: '选择',
  delete: '删除',
  close: '关闭',
  confirmDelete: '确定删除这个标签吗？',
};

export type TagManagerTexts = Record<keyof typeof zh, string>;

const en: TagManagerTexts = {
  title: 'Tag Manager',
  loading: 'Loading...',
  addTitle: 'Create Tag',
  name: 'Tag Name',
  parent: 'Parent Tag',
  root: 'None (root)',
  add: 'Add',
  listTitle: 'Tag List',
  empty: 'No tags',
  select: 'Select',
  delete: 'Delete',
  close: 'Close',
  confirmDelete: 'Delete this tag?',
};

export const tagManagerTexts: Record<Language, TagManagerTexts> = { zh, en };
