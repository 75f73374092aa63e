import { libraryName } from './storageBackend';

const elsewhere = new Set<() => void>();

// Said by a back-end whose other windows' changes do not arrive as storage events.
export function libraryChangedElsewhere(): void {
  for (const listener of [...elsewhere]) listener();
}

// Another window of the app changed the stored library (or cleared the storage); the caller
// reloads so it never shows or edits a stale copy. Returns the unsubscribe.
export function watchLibrary(onChange: () => void): () => void {
  const listener = (event: StorageEvent) => {
    if (event.key === libraryName || event.key === null) onChange();
  };
  window.addEventListener('storage', listener);
  elsewhere.add(onChange);
  return () => {
    window.removeEventListener('storage', listener);
    elsewhere.delete(onChange);
  };
}
