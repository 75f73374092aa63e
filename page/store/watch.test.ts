import { expect, it, vi } from 'vitest';
import { libraryName } from './storageBackend';
import { watchLibrary } from './watch';

it.each([
  { key: libraryName, calls: 1 },
  { key: null, calls: 1 },
  { key: 'language', calls: 0 },
])('reacts to a storage change of $key', ({ key, calls }) => {
  const onChange = vi.fn();
  const stop = watchLibrary(onChange);
  window.dispatchEvent(new StorageEvent('storage', { key }));
  stop();
  window.dispatchEvent(new StorageEvent('storage', { key }));
  expect(onChange).toHaveBeenCalledTimes(calls);
});
