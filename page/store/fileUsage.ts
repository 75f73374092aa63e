import { readHostStatus } from './hostOffer';
import { storageVersion, tellStorageWatchers } from './storageChanges';
import type { StorageUsage } from './storageUsage';

let measured: { version: number; usage: StorageUsage } | undefined;
let asked: number | undefined;

// Asks the host now; a move measures the file before it switches, so that the views never lose
// the figures they show.
export async function measureFileUsage(): Promise<void> {
  const version = storageVersion();
  const status = await readHostStatus();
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
}

// The library file's size and its disk's free space as the host last told them, asked again
// after each change; null until the first answer.
export function currentFileUsage(): StorageUsage | null {
  const version = storageVersion();
  if (measured?.version !== version && asked !== version) {
    asked = version;
    void measureFileUsage().then(tellStorageWatchers, (error: unknown) => {
      console.warn('Library file not measured', error);
    });
  }
  return measured?.usage ?? null;
}
