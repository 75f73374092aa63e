import { useEffect, useState } from 'react';
import type { Language } from '../../shared/language';
import { dropRefusedTexts } from './dropRefusedTexts';

/** Long enough to read the two sentences; the dialog under it stays usable meanwhile. */
export const dropRefusedNoticeMs = 8_000;

export interface DropRefusedNoticeProps {
  /** How many drops were turned away so far; each new one shows the notice afresh. */
  refusals: number;
  language: Language;
}

// Says why a dropped file was not taken while a dialog is open. It sits above every dialog, takes
// neither the focus nor the pointer, and goes away by itself.
export function DropRefusedNotice({ refusals, language }: DropRefusedNoticeProps) {
  const [timedOut, setTimedOut] = useState(0);
  useEffect(() => {
    if (refusals === 0) return undefined;
    const timer = window.setTimeout(() => setTimedOut(refusals), dropRefusedNoticeMs);
    return () => window.clearTimeout(timer);
  }, [refusals]);
  if (refusals === timedOut) return null;
  return (
    // A fresh element for each refusal, so that assistive technology reads it again.
    <p key={refusals} className="drop-refused-notice" role="status">
      {dropRefusedTexts[language].refused}
    </p>
  );
}
