import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeHost, type FakeHost } from '../tests/support/fakeHost';
import { storedText, storeLibrary } from '../tests/support/testStorage';

// The store as a new start of the page finds it: the host's offer and files as the test left them.
let host: FakeHost;

async function start(location: 'web' | 'file' = host.location) {
  vi.resetModules();
  vi.stubGlobal('curiothequeHost', { files: true, location });
  return import('./index');
}

async function startMoves() {
  const store = await start();
  return { store, moves: await import('./libraryMove') };
}

const library = (name: string) => ({
  counters: { item: 1, tag: 0 },
  items: [{ _id: 1, name, type: '书籍' }],
  tags: [],
  types: ['书籍'],
  meta: { defaultsSeeded: true },
});

beforeEach(() => {
  localStorage.clear();
  host = fakeHost();
  vi.stubGlobal('fetch', host.fetch);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('moving the library to a file', () => {
  it('copies the text byte for byte, records the choice, and keeps the web copy until a later start reads the file', async () => {
    storeLibrary(library('红楼梦'));
    const before = storedText();
    const { store, moves } = await startMoves();
    await store.listItems();
    await moves.moveLibraryToFile();
    expect(host.files.get('curiotheque.json')).toBe(before);
    expect(host.location).toBe('file');
    expect(storedText()).toBe(before);

    // Later changes of the same page go to the file.
    await store.createItem({ name: '西游记', type: '书籍' });
    expect(host.files.get('curiotheque.json')).toContain('西游记');
    expect(storedText()).toBe(before);

    const restarted = await start();
    expect((await restarted.listItems()).map((item) => item.name)).toEqual(['西游记', '红楼梦']);
    expect(storedText()).toBeNull();
  });

  it.each([
    ['the copy', 'PUT', '/.host/files/curiotheque.json'],
    ['the read back', 'GET', '/.host/files/curiotheque.json'],
    ['the recorded choice', 'PUT', '/.host/location'],
  ])('fails at %s and leaves the library where it was', async (_, failing, path) => {
    storeLibrary(library('红楼梦'));
    const before = storedText();
    const { store, moves } = await startMoves();
    host.failWhen = (method, asked) => (method === failing && asked === path ? 500 : undefined);
    await expect(moves.moveLibraryToFile()).rejects.toThrow();
    host.failWhen = undefined;
    expect(host.location).toBe('web');
    expect(storedText()).toBe(before);

    await store.createItem({ name: '西游记', type: '书籍' });
    expect(storedText()).toContain('西游记');
    const restarted = await start();
    expect((await restarted.listItems()).map((item) => item.name)).toEqual(['西游记', '红楼梦']);
  });

  it('refuses to read back a file that differs from the copy', async () => {
    storeLibrary(library('红楼梦'));
    const { moves } = await startMoves();
    const answer = host.fetch;
    host.fetch = vi.fn(async (input, init) => {
      const response = await answer(input, init);
      return init?.method === undefined && String(input).endsWith('curiotheque.json')
        ? new Response('{}', { headers: response.headers })
        : response;
    });
    vi.stubGlobal('fetch', host.fetch);
    await expect(moves.moveLibraryToFile()).rejects.toThrow('did not read back');
    expect(host.location).toBe('web');
  });
});

describe('moving the library back to web storage', () => {
  async function startInFile(text: string) {
    host.files.set('curiotheque.json', text);
    host.location = 'file';
    return startMoves();
  }

  it('takes a library that fits with room to spare, and a later start gives the file back', async () => {
    const text = JSON.stringify(library('红楼梦'));
    const { store, moves } = await startInFile(text);
    await store.listItems();
    await moves.moveLibraryToWeb();
    expect(storedText()).toBe(text);
    expect(host.location).toBe('web');
    expect(host.files.has('curiotheque.json')).toBe(true);

    const restarted = await start();
    expect((await restarted.listItems()).map((item) => item.name)).toEqual(['红楼梦']);
    expect(host.files.has('curiotheque.json')).toBe(false);
  });

  it('takes the file back when web storage lost the moved text, and keeps the file until then', async () => {
    const text = JSON.stringify(library('红楼梦'));
    const { store, moves } = await startInFile(text);
    await store.listItems();
    await moves.moveLibraryToWeb();
    localStorage.clear();

    const afterLoss = await start();
    expect((await afterLoss.listItems()).map((item) => item.name)).toEqual(['红楼梦']);
    expect(storedText()).toBe(text);
    const restarted = await start();
    expect((await restarted.listItems()).map((item) => item.name)).toEqual(['红楼梦']);
  });

  it('refuses a library that would leave web storage less than a tenth free, changing nothing', async () => {
    const text = JSON.stringify({ ...library('大'), note: 'x'.repeat(4_800_000) });
    const { moves } = await startInFile(text);
    await expect(moves.moveLibraryToWeb()).rejects.toMatchObject({
      name: 'LibraryTooLargeForWeb',
    });
    expect(storedText()).toBeNull();
    expect(host.location).toBe('file');
  });
});

describe('a start with the library in a file', () => {
  it.each([
    ['missing', undefined],
    ['unreadable', 500],
  ])(
    'shows an error naming the file when it is %s, and never starts empty over it',
    async (_, status) => {
      host.location = 'file';
      if (status !== undefined) {
        host.files.set('curiotheque.json', '{}');
        host.failWhen = (method, path) =>
          method === 'GET' && path.endsWith('curiotheque.json') ? status : undefined;
      }
      const store = await start();
      await expect(store.listItems()).rejects.toThrow('/data/library/curiotheque.json');
      expect(host.requests.filter((request) => request.startsWith('PUT'))).toEqual([]);
    },
  );

  it('sets a damaged file aside beside it, keeps the web copy, and opens', async () => {
    host.location = 'file';
    host.files.set('curiotheque.json', '{"items": [');
    storeLibrary(library('红楼梦'));
    const store = await start();
    expect(await store.listItems()).toEqual([]);
    const aside = [...host.files.keys()].filter((file) => file.startsWith('curiotheque_data_'));
    expect(aside.map((file) => host.files.get(file))).toEqual(['{"items": [']);
    expect(storedText()).not.toBeNull();
  });
});
