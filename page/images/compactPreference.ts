import { useSyncExternalStore } from 'react';
import { onOffSetting, watchStorage } from '../store';

export const compactPreferenceKey = 'curiotheque_compact_covers';

const compactPreference = onOffSetting(compactPreferenceKey, 'Compact cover preference');

export const storeCompactPreference = compactPreference.store;

// Whether newly chosen pictures become compact covers; shared by every window of the app.
export function useCompactPreference(): boolean {
  return useSyncExternalStore(watchStorage, compactPreference.read);
}
