import { Capacitor } from '@capacitor/core';
import { fileBackend } from './fileBackend';
import { freshLibrary, normalizeLibrary } from './library';
import { desktopBackend, libraryLocation, libraryReadWell, readLibraryPlace } from './libraryPlace';
import { libraryName, type StorageBackend } from './storageBackend';
import type { LibraryDocument } from './libraryDocument';
import { forgetSheetMappings } from './sheetMappings';
import { setAsideUnreadable } from './unreadable';

let nativeShell: boolean | undefined;

export function isNativeShell(): boolean {
  nativeShell ??= Capacitor.isNativePlatform();
  return nativeShell;
}

// Also read and written directly where a stored text must come back byte for byte.
// Chosen once, at the first use; on the desktop a move of the library chooses again.
let nativeBackend: StorageBackend | undefined;

export function backend(): StorageBackend {
  if (!isNativeShell()) return desktopBackend();
  nativeBackend ??= fileBackend();
  return nativeBackend;
}

function parseJson(text: string): { value: unknown } | undefined {
  try {
    return { value: JSON.parse(text) };
  } catch {
    return undefined;
  }
}

// Compact JSON; absent members drop out and values that are not numbers become null.
export async function saveLibrary(library: LibraryDocument): Promise<void> {
  await saveLibraryText(JSON.stringify(library));
}

// For a caller that needed the library's text before writing it: a large library costs a
// noticeable time to turn into text, so it is done once.
export async function saveLibraryText(text: string): Promise<void> {
  try {
    await backend().writeText(libraryName, text);
  } catch (error) {
    // The spreadsheet import's memory is a convenience: its room in web storage goes to the
    // library first.
    if (isNativeShell() || libraryLocation() === 'file' || !forgetSheetMappings()) throw error;
    await backend().writeText(libraryName, text);
  }
}

// Only a library that has nothing stored gets a fresh document written. Unparsable text is set
// aside first, so a later save can never destroy it. A repair that cannot be written back does
// not stop the load: the next successful save writes it.
export async function loadLibrary(): Promise<LibraryDocument> {
  const text = isNativeShell() ? await backend().readText(libraryName) : await readLibraryPlace();
  if (text === null || text === '') {
    const fresh = freshLibrary();
    await saveLibrary(fresh);
    return fresh;
  }
  const parsed = parseJson(text);
  if (parsed === undefined) {
    await setAsideUnreadable(backend(), libraryName, text);
    return freshLibrary();
  }
  if (!isNativeShell()) await libraryReadWell();
  const { data, mutated } = normalizeLibrary(parsed.value);
  if (mutated) {
    try {
      await saveLibrary(data);
    } catch (error) {
      console.warn('Repaired library could not be written back', error);
    }
  }
  return data;
}
