import { Directory, Encoding, Filesystem } from '@capacitor/filesystem';
import { isNativeShell, readLibrary, type LibraryDocument } from '../store';
import { downloadBlob, fileNameInstant } from './download';

const backupMediaType = 'application/json;charset=utf-8';

export function backupFileName(instant: Date): string {
  return `curiotheque-backup-${fileNameInstant(instant)}.json`;
}

export function backupText(library: LibraryDocument): string {
  return JSON.stringify(library, null, 2);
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
    downloadBlob(new Blob([text], { type: backupMediaType }), fileName);
  }
  return fileName;
}
