import { useSyncExternalStore } from 'react';
import { currentStorageUsage, type StorageUsage } from '../store/storageUsage';
import { watchStorage } from '../store/storageChanges';

// The storage's fill, followed through this window's writes and other windows' changes.
export function useStorageUsage(): StorageUsage | null {
  return useSyncExternalStore(watchStorage, currentStorageUsage);
}
