import { Directory, Encoding, Filesystem } from '@capacitor/filesystem';
import { isNativeShell, readLibrary, type LibraryDocument } from '../store';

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
  const library = await readLibrary();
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
