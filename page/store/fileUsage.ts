import { readHostStatus } from './hostOffer';
import { storageVersion, tellStorageWatchers } from './storageChanges';
import type { StorageUsage } from './storageUsage';

let measured: { version: number; usage: StorageUsage | null } | undefined;
let asked: number | undefined;

// The library file's size and its disk's free space as the host last told them, asked again
// after each change; null until the first answer, and while the host cannot say.
export function currentFileUsage(): StorageUsage | null {
  const version = storageVersion();
  if (measured?.version !== version && asked !== version) {
    asked = version;
    void readHostStatus().then(
      (status) => {
        const used = status.libraryBytes ?? 0;
        measured = {
          version,
          usage: {
            used,
            limit: used + status.freeBytes,
            // Covers are ASCII, a byte a character in the file.
            libraryUnitCost: 1,
            file: { path: status.libraryFile, freeBytes: status.freeBytes },
          },
        };
        tellStorageWatchers();
      },
      (error: unknown) => {
        console.warn('Library file not measured', error);
      },
    );
  }
  return measured?.usage ?? null;
}
