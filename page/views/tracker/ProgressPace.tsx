import { type Language, localeOf } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import { trackerTexts } from './trackerTexts';
import type { HistoryEntry } from '../common/charts/progressChart';
import { progressPace } from '../common/progressPace';

// The finish day is the user's own calendar day, in the pattern the list uses for dates.
function paceLines(history: readonly HistoryEntry[], language: Language, now: number): string[] {
  const texts = trackerTexts[language];
  const pace = progressPace(history, now);
  if (pace.kind === 'notEnough') return [];
  if (pace.kind === 'stalled') return [formatTemplate(texts.stalled, { days: pace.days })];
  const locale = localeOf(language);
  const points = new Intl.NumberFormat(locale, {
    maximumFractionDigits: 1,
    signDisplay: 'exceptZero',
  }).format(pace.pointsPerDay);
  const lines = [formatTemplate(texts.pace, { points })];
  if (pace.finish !== undefined) {
    const date = new Date(pace.finish).toLocaleDateString(locale);
    lines.push(formatTemplate(texts.finish, { date }));
  }
  return lines;
}

// `now` is the moment the history was read, so a value just recorded is part of it. Too few
// readings leave the box out: the trend card's empty block already says there is too little data.
export function ProgressPace({
  history,
  language,
  now,
}: {
  history: readonly HistoryEntry[];
  language: Language;
  now: number;
}) {
  const lines = paceLines(history, language, now);
  if (lines.length === 0) return null;
  return (
    <div className="progress-pace">
      {lines.map((line) => (
        <p key={line}>{line}</p>
      ))}
    </div>
  );
}
