import { useSyncExternalStore } from 'react';
import { notifyStorageChanged, watchStorage } from '../store';

export const compactPreferenceKey = 'curiotheque_compact_covers';

function readCompactPreference(): boolean {
  try {
    return localStorage.getItem(compactPreferenceKey) === 'on';
  } catch {
    return false;
  }
}

// A convenience like the language: a storage that refuses it leaves the choice as it was.
export function storeCompactPreference(on: boolean): void {
  try {
    if (on) localStorage.setItem(compactPreferenceKey, 'on');
    else localStorage.removeItem(compactPreferenceKey);
  } catch (error) {
    console.warn('Compact cover preference not stored', error);
  }
  notifyStorageChanged();
}

// Whether newly chosen pictures become compact covers; shared by every window of the app.
export function useCompactPreference(): boolean {
  return useSyncExternalStore(watchStorage, readCompactPreference);
}
