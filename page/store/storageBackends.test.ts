import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeHost, type FakeHost } from '../tests/support/fakeHost';
import { hostFileBackend, StaleWrite } from './hostFileBackend';
import { runExclusive } from './queue';
import { libraryName, type StorageBackend } from './storageBackend';
import { unreadablePrefix } from './unreadable';
import { webStorageBackend } from './webStorageBackend';

// One table of reads, writes, listings and failures that every back-end of the desktop page
// must answer alike.
let host: FakeHost;

const backends: [string, () => StorageBackend, (refuse: boolean) => void][] = [
  [
    'web storage',
    () => webStorageBackend(),
    (refuse) => {
      if (!refuse) return;
      vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      });
    },
  ],
  [
    'host files',
    () => hostFileBackend({ fetcher: host.fetch }),
    (refuse) => {
      host.failWhen = refuse ? (method) => (method === 'PUT' ? 507 : undefined) : undefined;
    },
  ],
];

const asideName = `${unreadablePrefix}2026-12-18T13:05:59.123Z`;
const texts = [
  '{"items":[]}',
  '{"name":"红楼梦 📚","note":"\\ud800 tab\\t"}',
  'x'.repeat(3_000_000),
  '',
];

beforeEach(() => {
  localStorage.clear();
  host = fakeHost();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe.each(backends)('the %s back-end', (_, make, refuseWrites) => {
  it('reads null for a name never written, and every text back exactly as written', async () => {
    const store = make();
    expect(await store.readText(libraryName)).toBeNull();
    for (const text of texts) {
      await store.writeText(libraryName, text);
      expect(await make().readText(libraryName)).toBe(text);
    }
  });

  it('removes a text, and removing a missing one is no error', async () => {
    const store = make();
    await store.writeText(asideName, 'kept aside');
    await store.removeText(asideName);
    await store.removeText(asideName);
    expect(await store.readText(asideName)).toBeNull();
  });

  it('lists the names under a prefix, set-aside copies with their times included', async () => {
    const store = make();
    const later = `${unreadablePrefix}2026-12-18T13:06:00.000Z`;
    for (const name of [libraryName, asideName, later, 'curiotheque_other']) {
      await store.writeText(name, name);
    }
    expect((await store.listNames(unreadablePrefix)).sort()).toEqual([asideName, later]);
    expect(await store.readText(later)).toBe(later);
    expect((await store.listNames('curiotheque_data')).sort()).toEqual(
      [libraryName, asideName, later].sort(),
    );
  });

  it('fails a refused write and leaves the stored text as it was', async () => {
    const store = make();
    await store.writeText(libraryName, 'before');
    refuseWrites(true);
    await expect(store.writeText(libraryName, 'after')).rejects.toThrow();
    refuseWrites(false);
    expect(await make().readText(libraryName)).toBe('before');
  });
});

describe('the host files back-end between two windows', () => {
  function twoWindows() {
    const [first, second] = [new EventTarget(), new EventTarget()];
    host.windows = [first, second];
    const seenByFirst = vi.fn();
    return {
      first: hostFileBackend({
        fetcher: host.fetch,
        events: first,
        onChangedElsewhere: seenByFirst,
      }),
      second: hostFileBackend({ fetcher: host.fetch, events: second }),
      seenByFirst,
    };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve, 5));

  it('refuses a write over a change not yet read, and the operation runs again over it', async () => {
    const { first, second } = twoWindows();
    await first.writeText(libraryName, 'a');
    await second.readText(libraryName);
    await first.readText(libraryName);
    await second.writeText(libraryName, 'ab');
    await expect(first.writeText(libraryName, 'ax')).rejects.toBeInstanceOf(StaleWrite);
    expect(host.files.get('curiotheque.json')).toBe('ab');

    const appended = await runExclusive(async () => {
      const text = await first.readText(libraryName);
      await first.writeText(libraryName, `${text}c`);
      return text;
    });
    expect(appended).toBe('ab');
    expect(host.files.get('curiotheque.json')).toBe('abc');
  });

  it('gives up after a few refusals in a row with the refusal', async () => {
    const { first, second } = twoWindows();
    await first.writeText(libraryName, 'a');
    let runs = 0;
    const operation = runExclusive(async () => {
      runs += 1;
      await first.readText(libraryName);
      await second.writeText(libraryName, `other ${runs}`);
      await first.writeText(libraryName, 'mine');
    });
    await expect(operation).rejects.toBeInstanceOf(StaleWrite);
    expect(runs).toBeGreaterThan(1);
    expect(host.files.get('curiotheque.json')).toMatch(/^other/);
  });

  it("tells of the other window's writes only, and never of its own", async () => {
    const { first, second, seenByFirst } = twoWindows();
    await first.writeText(libraryName, 'mine');
    await first.removeText(asideName);
    await settle();
    expect(seenByFirst).not.toHaveBeenCalled();

    await second.writeText(asideName, 'theirs');
    await second.writeText(libraryName, 'theirs');
    await settle();
    expect(seenByFirst.mock.calls).toEqual([[asideName], [libraryName]]);
  });

  it('creates a missing file only where no other window created it meanwhile', async () => {
    const { first, second } = twoWindows();
    expect(await first.readText(libraryName)).toBeNull();
    await second.writeText(libraryName, 'theirs');
    await expect(first.writeText(libraryName, 'fresh')).rejects.toBeInstanceOf(StaleWrite);
    expect(host.files.get('curiotheque.json')).toBe('theirs');
  });
});
