import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshLibrary } from './library';
import { isNativeShell, loadLibrary, saveLibrary } from './persistence';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
  watchLibraryWrites,
} from '../tests/support/testStorage';
import { defaultTypes } from './libraryDocument';

const unreadablePrefix = 'curiotheque_data_unreadable_';

function asideKeys(): string[] {
  return Object.keys(localStorage).filter((key) => key.startsWith(unreadablePrefix));
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('loadLibrary', () => {
  it('creates and stores the fresh document on a first start', async () => {
    const library = await loadLibrary();
    expect(library).toEqual(freshLibrary());
    expect(storedText()).toBe(
      '{"counters":{"item":0,"tag":0},"items":[],"tags":[],"types":["书籍","电子产品","衣物","收藏品","其他"],"meta":{"defaultsSeeded":true}}',
    );
  });

  it('treats an empty stored value as nothing stored', async () => {
    storeLibrary('');
    await loadLibrary();
    expect(storedLibrary()).toEqual(freshLibrary());
  });

  it.each([
    {
      case: 'an empty object',
      stored: {},
      expected: freshLibrary(),
      written: true,
    },
    {
      case: 'no meta, user types',
      stored: { counters: { item: 0, tag: 0 }, items: [], tags: [], types: ['Games', '其他'] },
      expected: { ...freshLibrary(), types: [...defaultTypes, 'Games'] },
      written: true,
    },
    {
      case: 'seeded with empty types',
      stored: { ...freshLibrary(), types: [] },
      expected: { ...freshLibrary(), types: [] },
      written: false,
    },
    {
      case: 'items a number',
      stored: { ...freshLibrary(), items: 5 },
      expected: freshLibrary(),
      written: false,
    },
    {
      case: 'tag counter a string, no tags',
      stored: { ...freshLibrary(), counters: { item: 0, tag: '7' } },
      expected: freshLibrary(),
      written: true,
    },
    {
      case: 'counters below the largest ids',
      stored: {
        ...freshLibrary(),
        counters: { item: 'x', tag: 1 },
        items: [{ _id: 4 }, { _id: 9 }, { _id: '40' }, { _id: 2 ** 60 }],
        tags: [{ _id: 3 }],
      },
      expected: {
        ...freshLibrary(),
        counters: { item: 9, tag: 3 },
        items: [{ _id: 4 }, { _id: 9 }, { _id: '40' }, { _id: 2 ** 60 }],
        tags: [{ _id: 3 }],
      },
      written: true,
    },
  ])('repairs $case', async ({ stored, expected, written }) => {
    storeLibrary(stored);
    const before = storedText();
    const writes = watchLibraryWrites();

    expect(await loadLibrary()).toEqual(expected);
    expect(writes()).toBe(written ? 1 : 0);
    expect(storedLibrary()).toEqual(written ? expected : JSON.parse(before ?? ''));
  });

  it.each(['null', '[1,2]', '42', '"text"', 'true'])(
    'works on a fresh document without writing for stored JSON %s',
    async (text) => {
      storeLibrary(text);
      expect(await loadLibrary()).toEqual(freshLibrary());
      expect(storedText()).toBe(text);
    },
  );

  it('keeps top-level members it does not define, in their places, through a save', async () => {
    storeLibrary('{"extra":{"a":1},"counters":{"item":0,"tag":0},"items":[],"tags":[],"note":"x"}');
    const library = await loadLibrary();
    await saveLibrary(library);
    expect(storedText()).toBe(
      '{"extra":{"a":1},"counters":{"item":0,"tag":0},"items":[],"tags":[],"note":"x","types":["书籍","电子产品","衣物","收藏品","其他"],"meta":{"defaultsSeeded":true}}',
    );
  });

  it('goes on with a repaired document it cannot write back, leaving the stored text', async () => {
    storeLibrary({ items: [{ _id: 3, name: 'Kept' }] });
    const before = storedText();
    refuseLibraryWrites();

    const library = await loadLibrary();
    expect(library.items).toEqual([{ _id: 3, name: 'Kept' }]);
    expect(library.counters).toEqual({ item: 3, tag: 0 });
    expect(storedText()).toBe(before);
  });

  it('fails with the storage message when the first fresh document cannot be written', async () => {
    refuseLibraryWrites('Storage is full');
    await expect(loadLibrary()).rejects.toThrow('Storage is full');
    expect(storedText()).toBeNull();
  });
});

describe('unreadable stored text', () => {
  it('is set aside once, kept in place, and a fresh document is used unsaved', async () => {
    storeLibrary('{"items": [broken');
    expect(await loadLibrary()).toEqual(freshLibrary());
    expect(await loadLibrary()).toEqual(freshLibrary());

    expect(storedText()).toBe('{"items": [broken');
    const keys = asideKeys();
    expect(keys).toHaveLength(1);
    expect(keys[0]).toMatch(/^curiotheque_data_unreadable_\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect(localStorage.getItem(keys[0])).toBe('{"items": [broken');
    expect(console.warn).toHaveBeenCalled();
  });

  it('survives the next save, which replaces the original', async () => {
    storeLibrary('not json');
    const library = await loadLibrary();
    await saveLibrary(library);
    expect(storedLibrary()).toEqual(freshLibrary());
    expect(asideKeys().map((key) => localStorage.getItem(key))).toEqual(['not json']);
  });

  it('never overwrites an earlier copy with different text', async () => {
    vi.useFakeTimers({ now: new Date('2025-03-07T09:05:02.481Z'), toFake: ['Date'] });
    try {
      localStorage.setItem(`${unreadablePrefix}2025-03-07T09:05:02.481Z`, 'older text');
      storeLibrary('newer text');
      await loadLibrary();
    } finally {
      vi.useRealTimers();
    }
    expect(localStorage.getItem(`${unreadablePrefix}2025-03-07T09:05:02.481Z`)).toBe('older text');
    expect(localStorage.getItem(`${unreadablePrefix}2025-03-07T09:05:02.482Z`)).toBe('newer text');
  });

  it('is moved when it fills more than half the storage quota', async () => {
    const large = `{${'x'.repeat(3_000_000)}`;
    storeLibrary(large);

    expect(await loadLibrary()).toEqual(freshLibrary());
    const keys = asideKeys();
    expect(keys).toHaveLength(1);
    expect(localStorage.getItem(keys[0])).toBe(large);
    expect(storedText()).toBeNull();

    expect(await loadLibrary()).toEqual(freshLibrary());
    expect(storedLibrary()).toEqual(freshLibrary());
    expect(asideKeys()).toEqual(keys);
  });

  it('stays where it was, and the load fails, when even the move does not fit', async () => {
    // Fits under its own key but not under the longer key of a copy.
    localStorage.setItem('other', 'y'.repeat(2_000_000));
    const large = `{${'x'.repeat(2_999_959)}`;
    storeLibrary(large);

    await expect(loadLibrary()).rejects.toThrow(/quota/);
    expect(storedText()).toBe(large);
    expect(asideKeys()).toEqual([]);
  });
});

describe('saveLibrary', () => {
  it('writes compact JSON with non-ASCII as itself, absent members left out', async () => {
    const library = freshLibrary();
    library.items.push({ name: '书 ü', price: undefined, progress: NaN });
    await saveLibrary(library);
    expect(storedText()).toContain('"items":[{"name":"书 ü","progress":null}]');
  });

  it('leaves the stored text as it was and fails with the storage message when refused', async () => {
    storeLibrary(freshLibrary());
    const before = storedText();
    refuseLibraryWrites('Quota exceeded here');
    const changed = { ...freshLibrary(), types: ['only'] };

    await expect(saveLibrary(changed)).rejects.toThrow('Quota exceeded here');
    expect(storedText()).toBe(before);
  });
});

it('uses web storage on the desktop', () => {
  expect(isNativeShell()).toBe(false);
});
