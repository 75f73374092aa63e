import { hostFileBackend } from './hostFileBackend';
import { hostOffer, readHostStatus, type LibraryLocation } from './hostOffer';
import { libraryName, type StorageBackend } from './storageBackend';
import { libraryChangedElsewhere } from './watch';
import { webStorageBackend } from './webStorageBackend';

// Where the desktop page keeps its library: web storage unless the host announced at start that
// the library is its file; a move switches at once, for this page's every later read and write.
let place: { location: LibraryLocation; backend: StorageBackend; atStart: boolean } | undefined;

export function backendFor(location: LibraryLocation): StorageBackend {
  return location === 'file'
    ? hostFileBackend({
        onChangedElsewhere: (name) => {
          if (name === libraryName) libraryChangedElsewhere();
        },
      })
    : webStorageBackend();
}

function chosen() {
  place ??= (() => {
    const location = hostOffer()?.location ?? 'web';
    return { location, backend: backendFor(location), atStart: true };
  })();
  return place;
}

export function desktopBackend(): StorageBackend {
  return chosen().backend;
}

export function libraryLocation(): LibraryLocation {
  return chosen().location;
}

export function switchLibraryPlace(location: LibraryLocation, backend: StorageBackend): void {
  place = { location, backend, atStart: false };
}

// The library file the host names, for an error that must say which file it is.
export class LibraryFileUnavailable extends Error {
  constructor(path: string, cause: unknown) {
    super(
      `资料库文件无法读取，请检查后重试 / The library file could not be read; check it and retry: ${path}`,
      { cause },
    );
    this.name = 'LibraryFileUnavailable';
  }
}

let otherCopyGivenBack = false;

// In file mode the library text must come from the file: a missing or unreadable file is an
// error naming it, never an empty library.
export async function readLibraryPlace(): Promise<string | null> {
  const { location, backend } = chosen();
  if (location === 'web') return readWebPlace(backend);
  let text: string | null;
  try {
    text = await backend.readText(libraryName);
  } catch (error) {
    throw await unavailable(error);
  }
  if (text === null) throw await unavailable(undefined);
  return text;
}

// Web storage is written to disk in batches: a move back that the app did not outlive by long may
// leave it empty while the file it came from is still there. The file's text is then the library;
// starting empty instead would let the next start give the file back and lose it.
async function readWebPlace(backend: StorageBackend): Promise<string | null> {
  const text = await backend.readText(libraryName);
  if (text !== null || hostOffer() === undefined) return text;
  const fileLeft = await readHostStatus().then(
    (status) => status.libraryBytes !== null,
    () => false,
  );
  if (!fileLeft) return null;
  const fileText = await backendFor('file').readText(libraryName);
  if (fileText !== null) await backend.writeText(libraryName, fileText);
  return fileText;
}

// The first readable library of a start proves the last move: the copy it left in the other
// place gives its room back.
export async function libraryReadWell(): Promise<void> {
  const { location, atStart } = chosen();
  if (!atStart || otherCopyGivenBack || hostOffer() === undefined) return;
  otherCopyGivenBack = true;
  try {
    if (location === 'file') {
      await webStorageBackend().removeText(libraryName);
    } else if ((await readHostStatus()).libraryBytes !== null) {
      await backendFor('file').removeText(libraryName);
    }
  } catch (error) {
    // Kept for the next start to give back; the library itself is fine.
    console.warn('The earlier copy of the library was not removed', error);
  }
}

async function unavailable(cause: unknown): Promise<LibraryFileUnavailable> {
  const path = await readHostStatus().then(
    (status) => status.libraryFile,
    () => 'curiotheque.json',
  );
  return new LibraryFileUnavailable(path, cause);
}
