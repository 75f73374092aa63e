import { vi } from 'vitest';
import { libraryKey } from '../../../tests/lib/library.mjs';

// Helpers for tests that look at the stored library in the test environment's local storage.

export function storedText(): string | null {
  return localStorage.getItem(libraryKey);
}

export function storedLibrary(): Record<string, unknown> {
  return JSON.parse(storedText() ?? 'null');
}

export function storeLibrary(value: unknown): void {
  localStorage.setItem(libraryKey, typeof value === 'string' ? value : JSON.stringify(value));
}

// Counts the writes of the library key from now on.
export function watchLibraryWrites() {
  const setItem = vi.spyOn(Storage.prototype, 'setItem');
  return () => setItem.mock.calls.filter(([key]) => key === libraryKey).length;
}

// Makes every write of the library key fail the way a full storage does.
export function refuseLibraryWrites(message = 'The storage quota has been exceeded.') {
  const setItem = Storage.prototype.setItem;
  return vi.spyOn(Storage.prototype, 'setItem').mockImplementation(function (
    this: Storage,
    key: string,
    value: string,
  ) {
    if (key === libraryKey) throw new DOMException(message, 'QuotaExceededError');
    setItem.call(this, key, value);
  });
}
