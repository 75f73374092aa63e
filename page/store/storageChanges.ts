// Tells whoever shows the storage's fill that it may have changed: after this window's writes,
// and after another window's, which arrive as storage events.
const listeners = new Set<() => void>();
let version = 0;
let watchingWindows = false;

function watchWindows(): void {
  if (watchingWindows) return;
  window.addEventListener('storage', notifyStorageChanged);
  watchingWindows = true;
}

// Moves on with every change seen since the first call.
export function storageVersion(): number {
  watchWindows();
  return version;
}

export function notifyStorageChanged(): void {
  version += 1;
  tellStorageWatchers();
}

// For a figure of the storage that arrives later than the change it follows.
export function tellStorageWatchers(): void {
  for (const listener of [...listeners]) listener();
}

export function watchStorage(listener: () => void): () => void {
  watchWindows();
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
