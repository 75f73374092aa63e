import { Directory, Encoding, Filesystem } from '@capacitor/filesystem';
import { asArray, cloneValue } from '../store/library';
import { isNativeShell, loadLibrary, saveLibrary } from '../store/persistence';
import { runExclusive } from '../store/queue';
import type { Item, LibraryDocument, Tag } from '../store/libraryDocument';

const backupMediaType = 'application/json;charset=utf-8';

// The web view may read the blob only after its download policy round trip, so the URL
// outlives the click by a generous margin.
const objectUrlLifetimeMs = 60_000;

export function backupFileName(instant: Date): string {
  return `curiotheque-backup-${instant.toISOString().replace(/[:.]/g, '-')}.json`;
}

export function backupText(library: LibraryDocument): string {
  return JSON.stringify(library, null, 2);
}

function downloadText(text: string, fileName: string): void {
  const url = URL.createObjectURL(new Blob([text], { type: backupMediaType }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.click();
  window.setTimeout(() => URL.revokeObjectURL(url), objectUrlLifetimeMs);
}

// Resolves to the file name; on the desktop the page cannot learn whether the download was kept.
export async function exportBackup(): Promise<string> {
  const library = await runExclusive(loadLibrary);
  const text = backupText(library);
  const fileName = backupFileName(new Date());
  if (isNativeShell()) {
    await Filesystem.writeFile({
      path: fileName,
      directory: Directory.Documents,
      encoding: Encoding.UTF8,
      data: text,
    });
  } else {
    downloadText(text, fileName);
  }
  return fileName;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function memberOf(value: unknown, key: string): unknown {
  return isRecord(value) ? value[key] : undefined;
}

// Builds the stored document from a backup member by member; records are taken as they are,
// and the repair on the next load deals with counters and types.
export function restoredDocument(backup: Record<string, unknown>): LibraryDocument {
  const counters = backup.counters;
  const seeded = memberOf(backup.meta, 'defaultsSeeded');
  return {
    counters: {
      item: (memberOf(counters, 'item') ?? 0) as number,
      tag: (memberOf(counters, 'tag') ?? 0) as number,
    },
    items: asArray<Item>(backup.items),
    tags: asArray<Tag>(backup.tags),
    types: asArray<string>(backup.types),
    meta: { defaultsSeeded: seeded ?? true },
  };
}

export function restoreLibrary(backup: Record<string, unknown>): Promise<LibraryDocument> {
  return runExclusive(async () => {
    const library = restoredDocument(backup);
    await saveLibrary(library);
    return cloneValue(library);
  });
}
