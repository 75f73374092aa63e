import { measureFileUsage } from './fileUsage';
import { recordLocation } from './hostOffer';
import { backendFor, desktopBackend, libraryLocation, switchLibraryPlace } from './libraryPlace';
import { runExclusive } from './queue';
import { accountingFor } from './storageAccounting';
import { libraryName, type StorageBackend } from './storageBackend';
import { notifyStorageChanged } from './storageChanges';
import { measureStorage } from './storageUsage';

// Web storage takes the library back only with this share of its limit still free afterwards.
const webSpareShare = 0.1;
// WebKit writes web storage to disk in batches: a write acknowledged up to 1–2 s before the
// process dies can still be lost, so the choice of web storage is recorded only after this.
const webStorageSettleMs = 3_000;

// A move refused before anything changed: the library would leave web storage short of room.
// Both figures are in the storage meter's units.
export class LibraryTooLargeForWeb extends Error {
  constructor(
    readonly needed: number,
    readonly available: number,
  ) {
    super('The library does not fit in web storage with room to spare');
    this.name = 'LibraryTooLargeForWeb';
  }
}

// Step by step, so that a stop at any point loses nothing: the copy is written and read back
// byte for byte before the host records where the next start reads, and the place it leaves
// keeps its copy until a later start has read the new one.
async function copyThenSwitch(
  to: 'web' | 'file',
  target: StorageBackend,
  check?: (text: string) => void,
): Promise<void> {
  const text = await desktopBackend().readText(libraryName);
  if (text === null) throw new Error('No library is stored to move');
  check?.(text);
  await target.writeText(libraryName, text);
  if ((await target.readText(libraryName)) !== text) {
    throw new Error('The moved library did not read back as written');
  }
  if (to === 'file') await measureFileUsage();
  else await new Promise((resolve) => setTimeout(resolve, webStorageSettleMs));
  // Nothing may fail between the recorded choice and the switch to it.
  await recordLocation(to);
  switchLibraryPlace(to, target);
  notifyStorageChanged();
}

export function moveLibraryToFile(): Promise<void> {
  return runExclusive(async () => {
    if (libraryLocation() === 'file') return;
    await copyThenSwitch('file', backendFor('file'));
  });
}

// What the library would leave free in web storage, with its own earlier copy there replaced.
function checkWebRoom(text: string): void {
  const accounting = accountingFor(location.protocol);
  const usage = measureStorage(localStorage, accounting);
  const earlier = localStorage.getItem(libraryName);
  const others =
    usage.used - (earlier === null ? 0 : accounting.cost(libraryName) + accounting.cost(earlier));
  const needed = accounting.cost(libraryName) + accounting.cost(text);
  const available = usage.limit * (1 - webSpareShare) - others;
  if (needed > available) throw new LibraryTooLargeForWeb(needed, Math.max(0, available));
}

export function moveLibraryToWeb(): Promise<void> {
  return runExclusive(async () => {
    if (libraryLocation() === 'web') return;
    await copyThenSwitch('web', backendFor('web'), checkWebRoom);
  });
}
