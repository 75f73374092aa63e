import { libraryName } from './storageBackend';

// Another window of the app changed the stored library (or cleared the storage); the caller
// reloads so it never shows or edits a stale copy. Returns the unsubscribe.
export function watchLibrary(onChange: () => void): () => void {
  const listener = (event: StorageEvent) => {
    if (event.key === libraryName || event.key === null) onChange();
  };
  window.addEventListener('storage', listener);
  return () => window.removeEventListener('storage', listener);
}
