import { Filesystem } from '@capacitor/filesystem';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceLibrary } from '../store';
import { isNativeShell, loadLibrary } from '../store/persistence';
import { restoredDocument } from '../store/restore';
import { libraryName } from '../store/storageBackend';
import { backupFileName, backupText, exportBackup } from './backup';

vi.mock('../store/persistence', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../store/persistence')>()),
  isNativeShell: vi.fn(() => false),
}));

vi.mock('@capacitor/filesystem', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@capacitor/filesystem')>()),
  Filesystem: { writeFile: vi.fn() },
}));

const storedLibrary = {
  counters: { item: 1, tag: 0 },
  items: [{ _id: 1, name: '台灯 "A"', tags: [], progressHistory: [] }],
  tags: [],
  types: ['书籍', 'Games'],
  meta: { defaultsSeeded: true },
  extra: {},
};

const expectedBackupText = `{
  "counters": {
    "item": 1,
    "tag": 0
  },
  "items": [
    {
      "_id": 1,
      "name": "台灯 \\"A\\"",
      "tags": [],
      "progressHistory": []
    }
  ],
  "tags": [],
  "types": [
    "书籍",
    "Games"
  ],
  "meta": {
    "defaultsSeeded": true
  },
  "extra": {}
}`;

interface Download {
  blob: Blob;
  href: string;
  fileName: string;
}

function captureDownloads(): Download[] {
  const downloads: Download[] = [];
  const blobs = new Map<string, Blob>();
  vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
    const url = `blob:test/${blobs.size}`;
    blobs.set(url, blob as Blob);
    return url;
  });
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => blobs.delete(url));
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    const blob = blobs.get(this.href);
    if (blob) downloads.push({ blob, href: this.href, fileName: this.download });
  });
  return downloads;
}

beforeEach(() => {
  localStorage.clear();
  vi.clearAllMocks();
  vi.mocked(isNativeShell).mockReturnValue(false);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('backup file', () => {
  it('is named after the UTC instant without colons or inner full stops', () => {
    const name = backupFileName(new Date(Date.UTC(2025, 2, 7, 9, 5, 2, 481)));
    expect(name).toBe('curiotheque-backup-2025-03-07T09-05-02-481Z.json');
    expect(name).toHaveLength(48);
  });

  it('writes the document indented by two spaces, keys in stored order, no final line break', () => {
    expect(backupText(storedLibrary)).toBe(expectedBackupText);
  });
});

describe('exportBackup on the desktop', () => {
  it('downloads the repaired stored document as UTF-8 JSON and releases the URL later', async () => {
    vi.useFakeTimers({ toFake: ['Date', 'setTimeout'] });
    vi.setSystemTime(new Date('2025-03-07T09:05:02.481Z'));
    localStorage.setItem(libraryName, JSON.stringify(storedLibrary));
    const downloads = captureDownloads();

    const fileName = await exportBackup();

    expect(fileName).toBe('curiotheque-backup-2025-03-07T09-05-02-481Z.json');
    expect(downloads).toHaveLength(1);
    const [{ blob, fileName: downloadName }] = downloads;
    expect(downloadName).toBe(fileName);
    expect(blob.type).toBe('application/json;charset=utf-8');
    const bytes = new Uint8Array(await blob.arrayBuffer());
    expect(bytes[0]).toBe('{'.charCodeAt(0));
    expect(new TextDecoder().decode(bytes)).toBe(expectedBackupText);
    expect(URL.revokeObjectURL).not.toHaveBeenCalled();
    vi.runAllTimers();
    expect(URL.revokeObjectURL).toHaveBeenCalledWith(downloads[0].href);
    expect(Filesystem.writeFile).not.toHaveBeenCalled();
  });

  it('writes a fresh library when nothing was stored', async () => {
    const downloads = captureDownloads();
    await exportBackup();
    const text = await downloads[0].blob.text();
    expect(text).toBe(backupText(await loadLibrary()));
    expect(text).toContain('"items": [],\n  "tags": [],\n  "types": [\n    "书籍",');
  });
});

describe('exportBackup in a native shell', () => {
  it('writes the file into the documents directory and fails with the write error', async () => {
    vi.mocked(isNativeShell).mockReturnValue(true);
    const downloads = captureDownloads();
    const fileName = await exportBackup();
    expect(Filesystem.writeFile).toHaveBeenCalledWith({
      path: fileName,
      directory: 'DOCUMENTS',
      encoding: 'utf8',
      data: backupText(await loadLibrary()),
    });
    expect(downloads).toEqual([]);

    vi.mocked(Filesystem.writeFile).mockRejectedValueOnce(new Error('Disk full'));
    await expect(exportBackup()).rejects.toThrow('Disk full');
  });
});

describe('restore', () => {
  it.each([
    ['a complete backup', storedLibrary, { ...storedLibrary, extra: undefined }],
    [
      'non-array members, no counters, no meta',
      { items: 'x', tags: {}, types: 5 },
      {
        counters: { item: 0, tag: 0 },
        items: [],
        tags: [],
        types: [],
        meta: { defaultsSeeded: true },
      },
    ],
    [
      'null counters and an unseeded meta',
      {
        counters: { item: null, tag: 'seven' },
        items: [],
        tags: [],
        meta: { defaultsSeeded: false, more: 1 },
      },
      {
        counters: { item: 0, tag: 'seven' },
        items: [],
        tags: [],
        types: [],
        meta: { defaultsSeeded: false },
      },
    ],
    [
      'records kept as they are, unknown members dropped',
      {
        items: [{ _id: 'a', odd: [1] }, 3],
        tags: [{ _id: 2, name: 't', parent: 9 }],
        version: 2,
        meta: {},
      },
      {
        counters: { item: 0, tag: 0 },
        items: [{ _id: 'a', odd: [1] }, 3],
        tags: [{ _id: 2, name: 't', parent: 9 }],
        types: [],
        meta: { defaultsSeeded: true },
      },
    ],
  ])('builds the document from %s', (_case, backup, expected) => {
    expect(restoredDocument(backup)).toStrictEqual(JSON.parse(JSON.stringify(expected)));
  });

  it('replaces the stored library whole, repairing only at the next load', async () => {
    localStorage.setItem(libraryName, JSON.stringify(storedLibrary));
    const restored = await replaceLibrary({
      items: [],
      tags: [],
      types: ['Games'],
      meta: { defaultsSeeded: false },
    });
    expect(restored.types).toEqual(['Games']);
    expect(JSON.parse(localStorage.getItem(libraryName) ?? '')).toEqual(restored);
    expect((await loadLibrary()).types).toEqual([
      '书籍',
      '电子产品',
      '衣物',
      '收藏品',
      '其他',
      'Games',
    ]);
  });

  it('gives back the exported document after an export and a restore', async () => {
    const library = {
      ...storedLibrary,
      extra: undefined,
      tags: [{ _id: 4, name: 'x', parent: null }],
    };
    localStorage.setItem(libraryName, JSON.stringify(library));
    const downloads = captureDownloads();
    await exportBackup();
    const exported = await downloads[0].blob.text();
    localStorage.clear();
    await replaceLibrary(JSON.parse(exported));
    expect(backupText(await loadLibrary())).toBe(exported);
  });

  it('leaves the stored library as it was when the write is refused', async () => {
    localStorage.setItem(libraryName, JSON.stringify(storedLibrary));
    const before = localStorage.getItem(libraryName);
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('Quota exceeded', 'QuotaExceededError');
    });
    await expect(replaceLibrary({ items: [], tags: [] })).rejects.toThrow('Quota exceeded');
    expect(localStorage.getItem(libraryName)).toBe(before);
  });
});
