import type { Language } from '../../shared/language';

const zh = {
  meterLabel: '存储空间',
  meterText: '已用 {used} / {limit}',
  manageStorage: '管理',
};

export type StorageTexts = Record<keyof typeof zh, string>;

const en: StorageTexts = {
  meterLabel: 'Storage',
  meterText: '{used} of {limit} used',
  manageStorage: 'Manage',
};

export const storageTexts: Record<Language, StorageTexts> = { zh, en };
