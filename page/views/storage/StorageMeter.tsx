import { formatByteSize } from '../../shared/byteSize';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import { formatDiskSize } from './diskSize';
import { libraryPlaceTexts } from './libraryPlaceTexts';
import { storageTexts } from './storageTexts';
import { useStorageUsage } from './useStorageUsage';

// From this share of the limit on, the meter warns.
const storageWarningShare = 0.8;
// A library file warns while its disk has less free than this many times its size.
const diskWarningFactor = 10;

export interface StorageMeterProps {
  language: Language;
  onOpen: () => void;
}

export function StorageMeter({ language, onOpen }: StorageMeterProps) {
  const usage = useStorageUsage();
  if (usage === null) return null;
  const texts = storageTexts[language];
  const share = Math.min(1, usage.used / usage.limit);
  const text = usage.file
    ? formatTemplate(libraryPlaceTexts[language].meterText, {
        used: formatByteSize(usage.used),
        free: formatDiskSize(usage.file.freeBytes),
      })
    : formatTemplate(texts.meterText, {
        used: formatByteSize(usage.used),
        limit: formatByteSize(usage.limit),
      });
  const warning = usage.file
    ? usage.file.freeBytes < diskWarningFactor * usage.used
    : share >= storageWarningShare;
  return (
    <div className="storage-meter-box">
      <div
        className={warning ? 'storage-meter storage-meter-warning' : 'storage-meter'}
        role="meter"
        aria-label={texts.title}
        aria-valuemin={0}
        aria-valuemax={usage.limit}
        aria-valuenow={usage.used}
        aria-valuetext={text}
        onClick={onOpen}
      >
        <span className="storage-meter-track">
          <span className="storage-meter-fill" style={{ width: `${(share * 100).toFixed(1)}%` }} />
        </span>
        <span className="storage-meter-text">{text}</span>
      </div>
      {usage.file && warning ? (
        <span className="storage-meter-disk-low" role="alert">
          {libraryPlaceTexts[language].diskLow}
        </span>
      ) : null}
      <button type="button" className="storage-meter-open" aria-haspopup="dialog" onClick={onOpen}>
        {texts.manageStorage}
      </button>
    </div>
  );
}
