import { formatByteSize } from '../../shared/byteSize';
import type { Language } from '../../shared/language';
import { formatTemplate } from '../../shared/template';
import { storageTexts } from './storageTexts';
import { useStorageUsage } from './useStorageUsage';

// From this share of the limit on, the meter warns.
const storageWarningShare = 0.8;

export interface StorageMeterProps {
  language: Language;
  onOpen: () => void;
}

export function StorageMeter({ language, onOpen }: StorageMeterProps) {
  const usage = useStorageUsage();
  if (usage === null) return null;
  const texts = storageTexts[language];
  const share = Math.min(1, usage.used / usage.limit);
  const text = formatTemplate(texts.meterText, {
    used: formatByteSize(usage.used),
    limit: formatByteSize(usage.limit),
  });
  const warning = share >= storageWarningShare;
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
      <button type="button" className="storage-meter-open" aria-haspopup="dialog" onClick={onOpen}>
        {texts.manageStorage}
      </button>
    </div>
  );
}
