// Fixed texts, kept word for word; the tracker's new texts go in trackerTexts.ts.
import type { Language } from '../../shared/language';

const zh = {
  title: '进度追踪',
  current: '当前进度',
  note: '进度备注',
  notePlaceholder: '补充说明（可选）',
  update: '更新进度',
  history: '进度历史',
  noHistory: '暂无进度历史',
  analysis: '进度趋势',
  noChart: '数据不足，无法生成图表',
  updating: '更新中...',
  error: '更新失败，请稍后再试',
};

export type ProgressTexts = Record<keyof typeof zh, string>;

const en: ProgressTexts = {
  title: 'Progress Tracker',
  current: 'Current Progress',
  note: 'Progress Note',
  notePlaceholder: 'Add details (optional)',
  update: 'Update Progress',
  history: 'Progress History',
  noHistory: 'No history',
  analysis: 'Progress Trend',
  noChart: 'Not enough data for chart',
  updating: 'Updating...',
  error: 'Failed to update progress',
};

export const progressTexts: Record<Language, ProgressTexts> = { zh, en };
