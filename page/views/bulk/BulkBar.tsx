import { useLayoutEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { downloadBlob } from '../../io/download';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { asText } from '../../shared/records';
import { formatTemplate } from '../../shared/template';
import type { BulkChange, BulkResult, Item } from '../../store';
import { typeLabel } from '../common/displayRules';
import { TagManager, type TagActions } from '../tags/TagManager';
import { bulkTexts } from './bulkTexts';
import { carriedTagNames } from './carriedTags';

/** The store operation through which the bar changes the selected items. */
export interface BulkActions {
  changeItems: (ids: readonly Item['_id'][], change: BulkChange) => Promise<BulkResult>;
}

export interface BulkBarProps {
  actions: BulkActions;
  tagActions: TagActions;
  language: Language;
  /** The selected items, in the order shown. */
  items: readonly Item[];
  types: readonly string[];
  onChanged: (result: BulkResult) => void;
  onClear: () => void;
  /** Prints the inventory of the selected items. */
  onPrint: () => void;
  /** The bar's height in pixels as it changes, and 0 once it is gone. */
  onHeight: (pixels: number) => void;
}

// The page keeps room for the bar at its foot, so the bar never covers a card's box. The height
// goes to the few elements that need it: a custom property on the page's root would make the
// engine restyle every card whenever the bar appears.
function useBarHeight(onHeight: (pixels: number) => void) {
  const bar = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    const element = bar.current;
    if (element === null) return undefined;
    const observer = new ResizeObserver(() => onHeight(element.offsetHeight));
    observer.observe(element);
    return () => {
      observer.disconnect();
      onHeight(0);
    };
  }, [onHeight]);
  return bar;
}

export function BulkBar({
  actions,
  tagActions,
  language,
  items,
  types,
  onChanged,
  onClear,
  onPrint,
  onHeight,
}: BulkBarProps) {
  const texts = bulkTexts[language];
  const [status, setStatus] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const [picking, setPicking] = useState(false);
  const bar = useBarHeight(onHeight);
  // Not again for every key typed in the status field or every busy spell.
  const tagNames = useMemo(() => carriedTagNames(items), [items]);

  const run = async (change: BulkChange) => {
    if (busy) return;
    setBusy(true);
    setError('');
    try {
      onChanged(
        await actions.changeItems(
          items.map((item) => item._id),
          change,
        ),
      );
      return true;
    } catch (failure) {
      setError(errorMessage(failure));
      return false;
    } finally {
      setBusy(false);
    }
  };

  const applyStatus = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (await run({ kind: 'status', status: status.trim() })) setStatus('');
  };

  const remove = () => {
    if (!window.confirm(formatTemplate(texts.confirmDelete, { count: items.length }))) return;
    void run({ kind: 'delete' });
  };

  const exportSheet = async () => {
    setError('');
    try {
      const { exportCsv, exportFileName } = await import('../../io/sheet/sheetExport');
      downloadBlob(exportCsv(items, language), exportFileName(new Date(), 'csv'));
    } catch (failure) {
      setError(formatTemplate(texts.exportFailed, { message: errorMessage(failure) }));
    }
  };

  return (
    <>
      <div className="bulk-bar" role="toolbar" aria-label={texts.toolbar} ref={bar}>
        <span className="bulk-count" aria-live="polite">
          {formatTemplate(texts.count, { count: items.length })}
        </span>
        <select
          className="bulk-type"
          aria-label={texts.setType}
          value=""
          disabled={busy}
          onChange={(event) => void run({ kind: 'type', type: event.currentTarget.value })}
        >
          <option value="" disabled>
            {texts.chooseType}
          </option>
          {types.map((type) => (
            <option key={type} value={type}>
              {typeLabel(type, language)}
            </option>
          ))}
        </select>
        <form className="bulk-status-form" onSubmit={(event) => void applyStatus(event)}>
          <input
            type="text"
            className="bulk-status"
            aria-label={texts.status}
            placeholder={texts.statusPlaceholder}
            value={status}
            onChange={(event) => setStatus(event.currentTarget.value)}
          />
          <button type="submit" className="btn btn-soft btn-sm bulk-status-apply" disabled={busy}>
            {texts.applyStatus}
          </button>
        </form>
        <button
          type="button"
          className="btn btn-soft btn-sm bulk-tag-add"
          disabled={busy}
          onClick={() => setPicking(true)}
        >
          {texts.addTag}
        </button>
        <select
          className="bulk-tag-remove"
          aria-label={texts.removeTag}
          value=""
          disabled={busy || tagNames.length === 0}
          onChange={(event) => void run({ kind: 'removeTag', name: event.currentTarget.value })}
        >
          <option value="" disabled>
            {texts.chooseRemovedTag}
          </option>
          {tagNames.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
        <button
          type="button"
          className="btn btn-soft btn-sm bulk-export"
          onClick={() => void exportSheet()}
        >
          {texts.export}
        </button>
        <button type="button" className="btn btn-soft btn-sm bulk-print" onClick={onPrint}>
          {texts.print}
        </button>
        <button
          type="button"
          className="btn btn-danger btn-sm bulk-delete"
          disabled={busy}
          onClick={remove}
        >
          {texts.delete}
        </button>
        <button type="button" className="btn btn-soft btn-sm bulk-clear" onClick={onClear}>
          {texts.clear}
        </button>
        {error !== '' && (
          <p className="bulk-error" role="alert">
            {error}
          </p>
        )}
      </div>
      {picking && (
        <TagManager
          actions={tagActions}
          language={language}
          onClose={() => setPicking(false)}
          onTagSelect={(tag) => {
            setPicking(false);
            void run({ kind: 'addTag', tag: { _id: tag._id, name: asText(tag.name) } });
          }}
        />
      )}
    </>
  );
}
