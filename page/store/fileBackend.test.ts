import { beforeEach, describe, expect, it, vi } from 'vitest';
import { freshLibrary } from './library';
import { isNativeShell, loadLibrary, saveLibrary } from './persistence';

// An in-memory stand-in for the native file service, as a native mobile shell provides it.
const files = vi.hoisted(() => new Map<string, string>());
const unreadable = vi.hoisted(() => new Set<string>());

vi.mock('@capacitor/core', () => ({ Capacitor: { isNativePlatform: () => true } }));

vi.mock('@capacitor/filesystem', () => {
  const missing = () => Promise.reject(new Error('File does not exist'));
  const Filesystem = {
    readFile: vi.fn(async ({ path }: { path: string }) => {
      if (unreadable.has(path)) throw new Error('Permission denied');
      return files.has(path) ? { data: files.get(path) } : missing();
    }),
    writeFile: vi.fn(async ({ path, data }: { path: string; data: string }) => {
      files.set(path, data);
      return { uri: path };
    }),
    deleteFile: vi.fn(async ({ path }: { path: string }) => {
      files.delete(path);
    }),
    stat: vi.fn(async ({ path }: { path: string }) =>
      files.has(path) || unreadable.has(path) ? { type: 'file' } : missing(),
    ),
    readdir: vi.fn(async () => ({ files: [...files.keys()].map((name) => ({ name })) })),
  };
  return { Filesystem, Directory: { Data: 'DATA' }, Encoding: { UTF8: 'utf8' } };
});

const { Filesystem } = await import('@capacitor/filesystem');

beforeEach(() => {
  files.clear();
  unreadable.clear();
  vi.clearAllMocks();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

describe('inside a native mobile shell', () => {
  it('reports the file back-end', () => {
    expect(isNativeShell()).toBe(true);
  });

  it('reads and writes "curiotheque.json" in the data directory as UTF-8', async () => {
    await loadLibrary();
    const place = { path: 'curiotheque.json', directory: 'DATA', encoding: 'utf8' };
    expect(Filesystem.readFile).toHaveBeenCalledWith(place);
    expect(Filesystem.writeFile).toHaveBeenCalledWith({ ...place, data: expect.any(String) });
    expect(JSON.parse(files.get('curiotheque.json')!)).toEqual(freshLibrary());

    const changed = { ...freshLibrary(), types: ['书'] };
    await saveLibrary(changed);
    expect(files.get('curiotheque.json')).toBe(JSON.stringify(changed));
    expect(await loadLibrary()).toEqual(changed);
  });

  it('sets unparsable file text aside once, beside the library file', async () => {
    files.set('curiotheque.json', 'broken');
    expect(await loadLibrary()).toEqual(freshLibrary());
    expect(await loadLibrary()).toEqual(freshLibrary());

    const copies = [...files.keys()].filter((name) => name !== 'curiotheque.json');
    expect(copies).toHaveLength(1);
    expect(copies[0]).toMatch(/^curiotheque_data_unreadable_.+\.json$/);
    expect(files.get(copies[0])).toBe('broken');
    expect(files.get('curiotheque.json')).toBe('broken');
  });

  it('fails with the read error for a file that exists but cannot be read, writing nothing', async () => {
    unreadable.add('curiotheque.json');
    await expect(loadLibrary()).rejects.toThrow('Permission denied');
    expect(Filesystem.writeFile).not.toHaveBeenCalled();
  });
});
