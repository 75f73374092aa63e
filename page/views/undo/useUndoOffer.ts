import { useCallback, useEffect, useState } from 'react';
import { errorMessage } from '../../shared/errorMessage';
import type { Language } from '../../shared/language';
import { UndoRefused } from '../../store';

// What the notice offers: its line (built in the language of the moment), how long it stays and
// the store operation that takes the change back.
export interface UndoOffer {
  kind: 'delete' | 'restore' | 'import' | 'bulk';
  describe: (language: Language) => string;
  lifetimeMs: number;
  undo: () => Promise<void>;
}

// Set once an undo failed: refused for good, or failed with the storage's message.
export type UndoProblem = { refused: true } | { refused: false; message: string };

export interface UndoState {
  offer: UndoOffer;
  problem: UndoProblem | null;
  busy: boolean;
}

const idle = { problem: null, busy: false };

// One offer at a time: a new one replaces the last, and each disappears when its time is up or
// once it has been taken. A failed attempt leaves the offer and its time as they were.
export function useUndoOffer() {
  const [offer, setOffer] = useState<UndoOffer | null>(null);
  const [attempt, setAttempt] = useState<{ problem: UndoProblem | null; busy: boolean }>(idle);

  useEffect(() => {
    if (offer === null) return;
    // The timer can fire after a newer offer was set and before it was drawn: it ends its own only.
    const end = () => setOffer((current) => (current === offer ? null : current));
    const timer = window.setTimeout(end, offer.lifetimeMs);
    return () => window.clearTimeout(timer);
  }, [offer]);

  const show = useCallback((next: UndoOffer) => {
    setOffer(next);
    setAttempt(idle);
  }, []);

  const dismiss = useCallback(() => setOffer(null), []);

  const take = useCallback(async () => {
    if (offer === null || attempt.busy) return;
    setAttempt({ problem: null, busy: true });
    let problem: UndoProblem | null = null;
    try {
      await offer.undo();
    } catch (error) {
      problem =
        error instanceof UndoRefused
          ? { refused: true }
          : { refused: false, message: errorMessage(error) };
    }
    // A newer offer that came meanwhile stays.
    setOffer((current) => (current === offer && problem === null ? null : current));
    setAttempt((current) => (current.busy ? { problem, busy: false } : current));
  }, [offer, attempt.busy]);

  const state: UndoState | null = offer === null ? null : { offer, ...attempt };
  return { state, show, dismiss, take };
}
