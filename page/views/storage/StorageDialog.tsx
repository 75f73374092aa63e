import { useState } from 'react';
import { storedJpeg, type CompactCover } from '../../images/compactCover';
import { storeCompactPreference, useCompactPreference } from '../../images/compactPreference';
import { formatByteSize } from '../../shared/byteSize';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import {
  currentStorageUsage,
  type CoverReplacement,
  type CoverReplacementResult,
  type Item,
} from '../../store';
import { Dialog } from '../common/Dialog';
import { modalFrame } from '../common/modalFrame';
import { mainTexts } from '../common/mainTexts';
import { formatDiskSize } from './diskSize';
import { LibraryPlace } from './LibraryPlace';
import { compactableItems, compactingFrees, coversCost, largestItems } from './storageBreakdown';
import { storageTexts } from './storageTexts';
import { useStorageUsage } from './useStorageUsage';

/** What the storage dialog makes covers compact with, and the store operation that saves them. */
export interface StorageActions {
  compactCover: (jpeg: Blob) => Promise<CompactCover>;
  replaceCovers: (replacements: CoverReplacement[]) => Promise<CoverReplacementResult>;
}

export interface StorageDialogProps {
  actions: StorageActions;
  language: Language;
  items: readonly Item[];
  onClose: () => void;
  onEditItem: (item: Item) => void;
  onBackup: () => void;
  // The library changed: the root view reads its items again.
  onCoversReplaced: () => void;
}

type Phase =
  | { kind: 'ready' }
  | { kind: 'working'; done: number; total: number }
  | { kind: 'done'; replaced: number; skipped: number; freed: number }
  | { kind: 'failed'; message: string };

const largestCount = 5;

export function StorageDialog({
  actions,
  language,
  items,
  onClose,
  onEditItem,
  onBackup,
  onCoversReplaced,
}: StorageDialogProps) {
  const texts = storageTexts[language];
  const usage = useStorageUsage();
  const compactPreferred = useCompactPreference();
  const [phase, setPhase] = useState<Phase>({ kind: 'ready' });
  if (usage === null) return null;

  const covers = coversCost(usage, items);
  const compactable = compactableItems(items);
  const largest = largestItems(usage, items, largestCount);
  const size = (bytes: number) => formatByteSize(Math.max(0, bytes));

  const compactAll = async () => {
    const before = currentStorageUsage()?.used ?? 0;
    const replacements: CoverReplacement[] = [];
    setPhase({ kind: 'working', done: 0, total: compactable.length });
    try {
      for (const [index, item] of compactable.entries()) {
        const from = item.image as string;
        const jpeg = storedJpeg(from);
        if (jpeg) {
          const compact = await actions.compactCover(jpeg);
          if (compact.dataUrl.length < from.length) {
            replacements.push({ id: item._id as number, from, to: compact.dataUrl });
          }
        }
        setPhase({ kind: 'working', done: index + 1, total: compactable.length });
      }
      const result = await actions.replaceCovers(replacements);
      const after = currentStorageUsage()?.used ?? before;
      setPhase({ kind: 'done', ...result, freed: before - after });
      onCoversReplaced();
    } catch (error) {
      setPhase({ kind: 'failed', message: errorMessage(error) });
    }
  };

  const working = phase.kind === 'working';
  return (
    <Dialog
      {...modalFrame}
      title={texts.title}
      onClose={onClose}
      panelClass="storage-dialog"
      closeDisabled={working}
    >
      <div className="storage-dialog-content">
        <div className="storage-split" aria-hidden="true">
          <span
            className="storage-split-covers"
            style={{ width: `${(Math.min(1, covers / usage.limit) * 100).toFixed(1)}%` }}
          />
          <span
            className="storage-split-rest"
            style={{
              width: `${(Math.min(1, Math.max(0, usage.used - covers) / usage.limit) * 100).toFixed(1)}%`,
            }}
          />
        </div>
        <p className="storage-split-legend">
          <span className="storage-legend-covers">
            {formatTemplate(texts.covers, { size: size(covers) })}
          </span>
          <span className="storage-legend-rest">
            {formatTemplate(texts.rest, { size: size(usage.used - covers) })}
          </span>
          <span>
            {formatTemplate(texts.free, {
              size: usage.file
                ? formatDiskSize(usage.file.freeBytes)
                : size(usage.limit - usage.used),
            })}
          </span>
        </p>

        <LibraryPlace language={language} />

        {largest.length > 0 ? (
          <>
            <h4>{texts.largest}</h4>
            <ul className="storage-largest">
              {largest.map(({ item, size: itemSize }, index) => (
                <li key={`${item._id ?? 'none'}-${index}`}>
                  <span className="storage-largest-name">
                    {typeof item.name === 'string' && item.name !== ''
                      ? item.name
                      : mainTexts[language].unnamedItem}
                  </span>
                  <span className="storage-largest-size">{formatByteSize(itemSize)}</span>
                  <button
                    type="button"
                    className="btn btn-soft btn-sm"
                    disabled={working}
                    onClick={() => onEditItem(item)}
                  >
                    {texts.open}
                  </button>
                </li>
              ))}
            </ul>
          </>
        ) : null}

        <label className="storage-compact-preference">
          <input
            type="checkbox"
            checked={compactPreferred}
            onChange={(event) => storeCompactPreference(event.currentTarget.checked)}
          />
          {texts.compactPreference}
        </label>

        <section className="storage-compact-all">
          {compactable.length === 0 ? (
            <p>{texts.nothingToCompact}</p>
          ) : (
            <>
              <p>
                {formatTemplate(texts.compactAllFrees, {
                  count: compactable.length,
                  size: size(compactingFrees(usage, compactable)),
                })}
              </p>
              <p className="storage-backup-advice">
                {texts.backupFirst}{' '}
                <button
                  type="button"
                  className="btn btn-soft btn-sm"
                  onClick={onBackup}
                  disabled={working}
                >
                  {mainTexts[language].backupData}
                </button>
              </p>
              <button
                type="button"
                className="btn btn-primary storage-compact-all-button"
                disabled={working}
                onClick={() => void compactAll()}
              >
                {texts.compactAll}
              </button>
            </>
          )}
          {phase.kind === 'working' ? (
            <div className="storage-compact-progress">
              <progress max={phase.total} value={phase.done} />
              <span>
                {formatTemplate(texts.compacting, { done: phase.done, total: phase.total })}
              </span>
            </div>
          ) : null}
          {phase.kind === 'done' ? (
            <p className="storage-compact-done" role="status">
              {formatTemplate(texts.compacted, {
                count: phase.replaced,
                size: size(phase.freed),
              })}
              {phase.skipped > 0
                ? ` ${formatTemplate(texts.skipped, { count: phase.skipped })}`
                : ''}
            </p>
          ) : null}
          {phase.kind === 'failed' ? (
            <p className="storage-compact-error" role="alert">
              {formatTemplate(texts.failed, { message: phase.message })}
            </p>
          ) : null}
        </section>
      </div>
    </Dialog>
  );
}
