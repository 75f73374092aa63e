import type { Language } from '../../shared/language';

const zh = {
  pace: '近 30 天速度：每天 {points} 个百分点',
  finish: '按当前速度，预计 {date} 完成',
  stalled: '停滞 {days} 天',
};

export type TrackerTexts = Record<keyof typeof zh, string>;

const en: TrackerTexts = {
  pace: 'Pace over the last 30 days: {points} points a day',
  finish: 'At this pace: done by {date}',
  stalled: 'No progress for {days} days',
};

export const trackerTexts: Record<Language, TrackerTexts> = { zh, en };
