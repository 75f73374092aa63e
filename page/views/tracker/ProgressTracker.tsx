import { useMemo, useState } from 'react';
import { errorMessage } from '../../shared/errorMessage';
import { knownLanguage, type Language } from '../../shared/language';
import { wholePercent } from '../../shared/percent';
import { asText } from '../../shared/records';
import type { Item, ItemPatch } from '../../store';
import { Dialog } from '../common/Dialog';
import { onPlainEnter } from '../common/keyEvents';
import {
  chartPoints,
  formatDateTime,
  historyOf,
  newestFirst,
  oldestFirst,
  type HistoryEntry,
} from '../common/charts/progressChart';
import { ProgressPace } from './ProgressPace';
import { progressTexts } from './progressTexts';

/** The store operation through which the tracker records a value. */
export interface ProgressActions {
  updateItem: (id: Item['_id'], patch: ItemPatch) => Promise<Item>;
}

export interface ProgressTrackerProps {
  actions: ProgressActions;
  isOpen: boolean;
  onClose: () => void;
  item: Item | null | undefined;
  /** Receives the item as the store returned it after a successful update. */
  onItemUpdated?: (item: Item) => void;
  language?: Language;
}

function ProgressChart({ history }: { history: readonly HistoryEntry[] }) {
  const points = chartPoints(oldestFirst(history));
  return (
    <svg viewBox="0 0 800 200" preserveAspectRatio="none">
      <defs>
        <linearGradient id="progress-area" x1="0%" y1="0%" x2="0%" y2="100%">
          <stop offset="0%" stopColor="#0ea5e9" stopOpacity="0.42" />
          <stop offset="100%" stopColor="#0ea5e9" stopOpacity="0.04" />
        </linearGradient>
      </defs>
      <polyline points={points} fill="none" stroke="#0284c7" strokeWidth="3" />
      <polygon points={`20,190 ${points} 780,190`} fill="url(#progress-area)" />
    </svg>
  );
}

export function ProgressTracker({
  actions,
  isOpen,
  onClose,
  item,
  onItemUpdated,
  language: requested = 'zh',
}: ProgressTrackerProps) {
  // Unlike the other views, the tracker reads any language but Chinese as English.
  const language = knownLanguage(requested, 'en');
  const texts = progressTexts[language];
  const [shownItem, setShownItem] = useState(item);
  const [percent, setPercent] = useState(() => wholePercent(item?.progress));
  const [note, setNote] = useState('');
  const [history, setHistory] = useState(() => historyOf(item?.progressHistory));
  const [historyReadAt, setHistoryReadAt] = useState(Date.now);
  const [updating, setUpdating] = useState(false);
  const [error, setError] = useState('');

  // A new record (also the one handed back after an update) restarts the fields, not the error.
  if (item !== shownItem) {
    setShownItem(item);
    setPercent(wholePercent(item?.progress));
    setHistory(historyOf(item?.progressHistory));
    setNote('');
  }

  const listed = useMemo(
    () => newestFirst(history.map((entry, position) => ({ ...entry, position }))),
    [history],
  );

  if (!isOpen || !item) return null;

  const title = `${asText(item.name)} · ${texts.title}`;

  const handleUpdate = async () => {
    setUpdating(true);
    setError('');
    try {
      const updated = await actions.updateItem(item._id, { progress: percent, progressNote: note });
      setHistory(historyOf(updated.progressHistory));
      setHistoryReadAt(Date.now());
      setNote('');
      onItemUpdated?.(updated);
    } catch (failure) {
      setError(errorMessage(failure ?? '') || texts.error);
    } finally {
      setUpdating(false);
    }
  };

  return (
    <Dialog
      title={title}
      onClose={onClose}
      overlayClass="progress-overlay"
      panelClass="progress-panel"
      headerClass="progress-header"
      headerElement="header"
      headingLevel={2}
      unsaved={percent !== wholePercent(item.progress) || note !== ''}
    >
      <div className="progress-content">
        <section className="progress-card">
          <h3>{texts.current}</h3>
          <div className="progress-track-lg">
            <div className="progress-fill-lg" style={{ width: `${percent}%` }} />
          </div>
          <div className="progress-input-row">
            <input
              type="range"
              aria-label={texts.current}
              min="0"
              max="100"
              value={percent}
              onChange={(event) => setPercent(wholePercent(event.target.value))}
            />
            <input
              type="number"
              aria-label={`${texts.current} (%)`}
              min="0"
              max="100"
              value={percent}
              onChange={(event) => setPercent(wholePercent(event.target.value))}
              onKeyDown={(event) =>
                onPlainEnter(event, () => {
                  if (!updating) void handleUpdate();
                })
              }
            />
          </div>
          <label className="progress-note">
            {texts.note}
            <textarea
              rows={3}
              value={note}
              placeholder={texts.notePlaceholder}
              onChange={(event) => setNote(event.target.value)}
            />
          </label>
          {error !== '' && <p className="progress-error">{error}</p>}
          <button
            type="button"
            className="progress-submit"
            disabled={updating}
            onClick={handleUpdate}
          >
            {updating ? texts.updating : texts.update}
          </button>
        </section>
        <section className="progress-card">
          <h3>{texts.history}</h3>
          {listed.length === 0 ? (
            <div className="progress-empty">{texts.noHistory}</div>
          ) : (
            <ul className="progress-history-list" tabIndex={0} aria-label={texts.history}>
              {listed.map((entry) => (
                <li key={entry.position} className="progress-history-item">
                  <span className="progress-history-time">
                    {formatDateTime(entry.timestamp, language)}
                  </span>
                  <strong className="progress-history-value">{`${wholePercent(entry.progress)}%`}</strong>
                  {typeof entry.notes === 'string' && entry.notes !== '' && (
                    <p className="progress-history-note">{entry.notes}</p>
                  )}
                </li>
              ))}
            </ul>
          )}
        </section>
        <section className="progress-card">
          <h3>{texts.analysis}</h3>
          {history.length >= 2 ? (
            <div className="progress-chart">
              <ProgressChart history={history} />
            </div>
          ) : (
            <div className="progress-empty">{texts.noChart}</div>
          )}
          <ProgressPace history={history} language={language} now={historyReadAt} />
        </section>
      </div>
    </Dialog>
  );
}
