import type { StorageBackend } from './storageBackend';
import { notifyStorageChanged } from './storageChanges';

// The web view's persistent storage: one key per name. Its reads and writes complete at once;
// a refused write throws the storage's own error and leaves the stored value as it was.
export function webStorageBackend(storage: Storage = localStorage): StorageBackend {
  return {
    readText: async (name) => storage.getItem(name),
    writeText: async (name, text) => {
      storage.setItem(name, text);
      notifyStorageChanged();
    },
    removeText: async (name) => {
      storage.removeItem(name);
      notifyStorageChanged();
    },
    listNames: async (prefix) => {
      const names: string[] = [];
      for (let index = 0; index < storage.length; index += 1) {
        const name = storage.key(index);
        if (name !== null && name.startsWith(prefix)) names.push(name);
      }
      return names;
    },
  };
}
