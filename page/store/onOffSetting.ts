import { notifyStorageChanged } from './storageChanges';

// A convenience kept under a key of its own, outside the library: a storage that refuses it reads
// as off, and a refused change leaves the choice as it was.
export function onOffSetting(key: string, what: string) {
  return {
    read(): boolean {
      try {
        return localStorage.getItem(key) === 'on';
      } catch {
        return false;
      }
    },
    store(on: boolean): void {
      try {
        if (on) localStorage.setItem(key, 'on');
        else localStorage.removeItem(key);
      } catch (error) {
        console.warn(`${what} not stored`, error);
      }
      notifyStorageChanged();
    },
  };
}
