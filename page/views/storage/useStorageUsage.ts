import { useSyncExternalStore } from 'react';
import { currentStorageUsage, watchStorage, type StorageUsage } from '../../store';

// The storage's fill, followed through this window's writes and other windows' changes.
export function useStorageUsage(): StorageUsage | null {
  return useSyncExternalStore(watchStorage, currentStorageUsage);
}
