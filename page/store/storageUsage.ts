import { currentFileUsage } from './fileUsage';
import { libraryLocation } from './libraryPlace';
import { isNativeShell } from './persistence';
import { accountingFor, type StorageAccounting } from './storageAccounting';
import { libraryName } from './storageBackend';
import { storageVersion } from './storageChanges';

export interface StorageUsage {
  // What the origin's entries are charged, and the most the engine lets them take.
  used: number;
  limit: number;
  // What each UTF-16 unit of the stored library document is charged.
  libraryUnitCost: number;
  // Where the library is a file of the desktop host: `used` is its size and `limit` that plus
  // the free space of its disk.
  file?: { path: string; freeBytes: number };
}

export function measureStorage(storage: Storage, accounting: StorageAccounting): StorageUsage {
  let used = 0;
  for (let index = 0; index < storage.length; index += 1) {
    const key = storage.key(index);
    if (key === null) continue;
    used += accounting.cost(key) + accounting.cost(storage.getItem(key) ?? '');
  }
  const library = storage.getItem(libraryName) ?? '';
  return { used, limit: accounting.limit, libraryUnitCost: accounting.unitCost(library) };
}

// What a text inside the library document adds to it once stored.
export function storedCost(usage: StorageUsage, text: string): number {
  return usage.libraryUnitCost * text.length;
}

let measured: { version: number; usage: StorageUsage | null } | undefined;

// The page's web storage as the engine charges it, measured again only after a change; null in a
// native shell, whose library is a file with no such limit, and null while the storage cannot be
// read, which the loads report where it matters: the meter must not take the page down with it.
// Where the desktop host keeps the library as a file, that file and its disk instead.
export function currentStorageUsage(): StorageUsage | null {
  if (isNativeShell()) return null;
  if (libraryLocation() === 'file') return currentFileUsage();
  if (measured?.version !== storageVersion()) {
    let usage: StorageUsage | null;
    try {
      usage = measureStorage(localStorage, accountingFor(location.protocol));
    } catch (error) {
      console.warn('Storage not measured', error);
      usage = null;
    }
    measured = { version: storageVersion(), usage };
  }
  return measured.usage;
}
