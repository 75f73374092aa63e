import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storeLibrary } from '../tests/support/testStorage';
import { createItem } from './items';
import { chromiumAccounting, webKitAccounting, accountingFor } from './storageAccounting';
import { libraryName } from './storageBackend';
import { currentStorageUsage, measureStorage, storedCost } from './storageUsage';

beforeEach(() => {
  localStorage.clear();
  window.dispatchEvent(new StorageEvent('storage', { key: null }));
});
afterEach(() => vi.restoreAllMocks());

describe('what a stored text is charged', () => {
  it.each([
    ['', 0, 0],
    ['plain ascii', 11, 11],
    ['Latin-1: café ÿ', 15, 15],
    ['书籍', 4, 2],
    ['one wide ✓ makes all wide', 50, 25],
    // A character beyond the Basic Multilingual Plane is two UTF-16 units.
    ['😀', 4, 2],
  ])('%j: WebKit %d, Chromium %d', (text, webKit, chromium) => {
    expect(webKitAccounting.cost(text)).toBe(webKit);
    expect(chromiumAccounting.cost(text)).toBe(chromium);
  });

  it('both engines give an origin 5 MiB', () => {
    expect(webKitAccounting.limit).toBe(5_242_880);
    expect(chromiumAccounting.limit).toBe(5_242_880);
  });

  it('the app scheme means WebKit, anything else Chromium', () => {
    expect(accountingFor('curiotheque:')).toBe(webKitAccounting);
    expect(accountingFor('http:')).toBe(chromiumAccounting);
  });
});

describe('measureStorage', () => {
  it('charges every key and every value, each by its own characters', () => {
    localStorage.setItem('language', 'en');
    localStorage.setItem(libraryName, '{"types":["书籍"]}');
    expect(measureStorage(localStorage, webKitAccounting)).toEqual({
      used: 8 + 2 + 16 * 1 + 16 * 2,
      limit: 5_242_880,
      libraryUnitCost: 2,
    });
    expect(measureStorage(localStorage, chromiumAccounting)).toEqual({
      used: 8 + 2 + 16 + 16,
      limit: 5_242_880,
      libraryUnitCost: 1,
    });
  });

  it('a library of Latin-1 characters only costs a byte a character in WebKit', () => {
    storeLibrary('{"types":["Books"]}');
    const usage = measureStorage(localStorage, webKitAccounting);
    expect(usage.libraryUnitCost).toBe(1);
    expect(storedCost(usage, 'data:image/jpeg;base64,AAAA')).toBe(27);
  });
});

describe('currentStorageUsage', () => {
  it('follows the store’s writes and other windows’ changes, and only measures again then', async () => {
    const first = currentStorageUsage();
    expect(first?.used).toBe(0);
    expect(currentStorageUsage()).toBe(first);

    await createItem({ name: '台灯' });
    const afterCreate = currentStorageUsage();
    expect(afterCreate?.used).toBe(measureStorage(localStorage, chromiumAccounting).used);
    expect(afterCreate?.used).toBeGreaterThan(0);

    // Another window's write reaches this one as a storage event only.
    localStorage.setItem('from-another-window', 'x'.repeat(100));
    expect(currentStorageUsage()).toBe(afterCreate);
    window.dispatchEvent(new StorageEvent('storage', { key: 'from-another-window' }));
    expect(currentStorageUsage()?.used).toBe((afterCreate?.used ?? 0) + 19 + 100);
  });

  it('is none while the storage refuses to be read, and measures again once it reads', () => {
    const read = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('Storage unreadable');
    });
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    window.dispatchEvent(new StorageEvent('storage', { key: null }));
    expect(currentStorageUsage()).toBeNull();
    expect(currentStorageUsage()).toBeNull();
    read.mockRestore();
    window.dispatchEvent(new StorageEvent('storage', { key: null }));
    expect(currentStorageUsage()?.used).toBe(measureStorage(localStorage, chromiumAccounting).used);
  });
});
