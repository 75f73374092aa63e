import type { Language } from '../../shared/language';

const zh = {
  // Names both the meter and the dialog it opens.
  title: '存储空间',
  meterText: '已用 {used} / {limit}',
  manageStorage: '管理',
  covers: '封面 {size}',
  rest: '其他数据 {size}',
  free: '剩余 {size}',
  largest: '占用最多的物品',
  open: '编辑',
  compactPreference: '新选的图片存为小封面（长边不超过 400 像素，16 KB 以内）',
  compactAll: '全部改为小封面',
  compactAllFrees: '{count} 个封面可改为小封面，约可释放 {size}。',
  nothingToCompact: '没有可改为小封面的封面。',
  backupFirst: '建议先备份：小封面无法恢复为原图。',
  compacting: '正在处理封面 {done} / {total}',
  compacted: '已改为小封面：{count} 个，释放 {size}。',
  skipped: '{count} 个物品已在其他窗口中修改，未作改动。',
  failed: '未能保存，所有封面保持原样：{message}',
};

export type StorageTexts = Record<keyof typeof zh, string>;

const en: StorageTexts = {
  title: 'Storage',
  meterText: '{used} of {limit} used',
  manageStorage: 'Manage',
  covers: 'Covers {size}',
  rest: 'Other data {size}',
  free: 'Free {size}',
  largest: 'Largest items',
  open: 'Edit',
  compactPreference: 'Save new pictures as compact covers (at most 400 px, within 16 KB)',
  compactAll: 'Make all covers compact',
  compactAllFrees: 'Covers that can be made compact: {count}, freeing about {size}.',
  nothingToCompact: 'No cover can be made compact.',
  backupFirst: 'Back up first: compact covers cannot be turned back into the originals.',
  compacting: 'Re-encoding covers {done} / {total}',
  compacted: 'Covers made compact: {count}, {size} freed.',
  skipped: 'Changed in another window and left as they are: {count}.',
  failed: 'Could not save; every cover is as it was: {message}',
};

export const storageTexts: Record<Language, StorageTexts> = { zh, en };
