import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { maxImportBytes } from '../../io/importFile';
import { libraryName } from '../../store/storageBackend';
import { runFileImport } from './fileImport';
import { mainTexts } from '../common/mainTexts';

function fileOf(name: string, content: string | Uint8Array, size?: number): File {
  const file = new File([content as BlobPart], name);
  if (size !== undefined) Object.defineProperty(file, 'size', { value: size });
  vi.spyOn(file, 'arrayBuffer');
  return file;
}

function fakePage(language: 'zh' | 'en' = 'zh') {
  const events: string[] = [];
  const fileInput = { value: 'C:\\fakepath\\chosen' } as HTMLInputElement;
  const page = {
    texts: mainTexts[language],
    fileInput,
    errors: [] as string[],
    setErrorText: (text: string) => {
      page.errors.push(text);
      events.push(`error:${text}`);
    },
    reloadItems: vi.fn(async () => {
      events.push('reload');
    }),
    events,
  };
  vi.spyOn(window, 'alert').mockImplementation((message) => events.push(`alert:${message}`));
  return page;
}

function stored() {
  return JSON.parse(localStorage.getItem(libraryName) ?? 'null');
}

function seedLibrary() {
  const library = {
    counters: { item: 10, tag: 1 },
    items: [{ _id: 10, name: 'Old' }],
    tags: [{ _id: 1, name: 'keep', parent: null }],
    types: ['书籍'],
    meta: { defaultsSeeded: true },
  };
  localStorage.setItem(libraryName, JSON.stringify(library));
  return localStorage.getItem(libraryName);
}

beforeEach(() => {
  localStorage.clear();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('runFileImport', () => {
  it('does nothing without a file', async () => {
    const page = fakePage();
    await runFileImport(undefined, page);
    expect(page.events).toEqual([]);
    expect(page.fileInput.value).not.toBe('');
  });

  it('refuses a file above 8 MiB in Chinese, also in English, without reading it', async () => {
    const page = fakePage('en');
    const file = fileOf('big.csv', 'name\nA', maxImportBytes + 1);
    await runFileImport(file, page);
    expect(page.errors).toEqual(['文件超过 8MB，请拆分导入']);
    expect(file.arrayBuffer).not.toHaveBeenCalled();
    expect(page.fileInput.value).toBe('');
    expect(stored()).toBeNull();
  });

  it('accepts a file of exactly 8 MiB', async () => {
    const page = fakePage();
    await runFileImport(fileOf('edge.csv', 'name\nA', maxImportBytes), page);
    expect(page.errors).toEqual(['']);
    expect(stored().items.map((item: { name: string }) => item.name)).toEqual(['A']);
  });

  it('imports the Chinese-header CSV example', async () => {
    const page = fakePage();
    const text = '名称,类型,价格,进度,标签\n"Lamp, large",,abc,150,a|b||a\n';
    await runFileImport(fileOf('items.csv', text), page);
    const [item] = stored().items;
    expect(item).toMatchObject({
      _id: 1,
      name: 'Lamp, large',
      type: '其他',
      price: 0,
      progress: 100,
      tags: [{ name: 'a' }, { name: 'b' }],
      progressHistory: [],
    });
    expect(page.events).toEqual(['error:', 'reload', 'alert:导入完成\n导入 1 条，失败 0 条。']);
    expect(page.fileInput.value).toBe('');
  });

  it('puts three English-alerted rows at the front, the last row first', async () => {
    seedLibrary();
    const page = fakePage('en');
    await runFileImport(fileOf('three.csv', 'name\r\nA\r\nB\r\n\r\nC'), page);
    expect(
      stored().items.map((item: { _id: number; name: string }) => [item._id, item.name]),
    ).toEqual([
      [13, 'C'],
      [12, 'B'],
      [11, 'A'],
      [10, 'Old'],
    ]);
    expect(page.events.at(-1)).toBe('alert:Import completed\n3 imported, 0 failed.');
  });

  it('gives JSON rows new ids, timestamps and an empty history', async () => {
    seedLibrary();
    const page = fakePage();
    const row = {
      _id: 1,
      name: 'Book',
      createdAt: '2000-01-01T00:00:00.000Z',
      updatedAt: '2000-01-01T00:00:00.000Z',
      progressHistory: [{ timestamp: '2000-01-01T00:00:00.000Z', progress: 10, notes: '' }],
      progress: 40,
      purchaseDate: 'someday',
      extra: 'dropped',
    };
    await runFileImport(fileOf('ITEMS.JSON', JSON.stringify({ data: [row, 'bare', 7] })), page);
    const [item] = stored().items;
    expect(item._id).toBe(11);
    expect(item.createdAt).not.toBe(row.createdAt);
    expect(item).toMatchObject({ progress: 40, progressHistory: [], purchaseDate: null });
    expect(item).not.toHaveProperty('extra');
    expect(stored().items).toHaveLength(2);
  });

  it('skips a byte order mark and replaces malformed bytes', async () => {
    const page = fakePage();
    const json = new TextEncoder().encode('[{"name":"A?"}]');
    const bytes = new Uint8Array([0xef, 0xbb, 0xbf, ...json]);
    bytes[bytes.indexOf('?'.charCodeAt(0))] = 0xff;
    await runFileImport(fileOf('bom.json', bytes), page);
    expect(stored().items[0].name).toBe('A\uFFFD');
  });

  it('restores a full backup and reports the restored item count', async () => {
    seedLibrary();
    const page = fakePage();
    const backup = {
      counters: { item: 8, tag: 0 },
      items: [
        { _id: 7, name: 'Seven' },
        { _id: 8, name: 'Eight' },
      ],
      tags: [],
      extra: true,
    };
    await runFileImport(fileOf('backup.json', JSON.stringify(backup)), page);
    expect(stored()).toEqual({
      counters: { item: 8, tag: 0 },
      items: backup.items,
      tags: [],
      types: [],
      meta: { defaultsSeeded: true },
    });
    expect(page.events).toEqual(['error:', 'reload', 'alert:导入完成\n导入 2 条，失败 0 条。']);
  });

  it('reports a restore whose stored text cannot be read back as done, offering no undo', async () => {
    seedLibrary();
    const page = fakePage();
    const onRestored = vi.fn();
    const getItem = Storage.prototype.getItem;
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(function (this: Storage, key) {
      if (key === libraryName)
        throw new DOMException('The operation is insecure.', 'SecurityError');
      return getItem.call(this, key);
    });
    const backup = { items: [{ _id: 7, name: 'Seven' }], tags: [] };
    await runFileImport(fileOf('backup.json', JSON.stringify(backup)), { ...page, onRestored });
    vi.mocked(Storage.prototype.getItem).mockRestore();
    expect(stored().items).toEqual(backup.items);
    expect(page.events).toEqual(['error:', 'reload', 'alert:导入完成\n导入 1 条，失败 0 条。']);
    expect(onRestored).not.toHaveBeenCalled();
  });

  it('keeps ids unique after restoring a backup without counters', async () => {
    const page = fakePage();
    const backup = { items: [{ _id: 7, name: 'Seven' }], tags: [] };
    await runFileImport(fileOf('backup.json', JSON.stringify(backup)), page);
    await runFileImport(fileOf('more.csv', 'name\nNew'), page);
    expect(stored().items.map((item: { _id: number }) => item._id)).toEqual([8, 7]);
  });

  it('restores an empty library from a backup whose items are not a list', async () => {
    seedLibrary();
    const page = fakePage('en');
    await runFileImport(fileOf('backup.json', '{"items":"many","tags":[]}'), page);
    expect(stored().items).toEqual([]);
    expect(page.events.at(-1)).toBe('alert:Import completed\n0 imported, 0 failed.');
  });

  it.each([
    ['an empty array', 'a.json', '[]', mainTexts.en.invalidImport],
    ['an empty object', 'a.json', '{}', mainTexts.en.invalidImport],
    ['null', 'a.json', 'null', mainTexts.en.invalidImport],
    ['a string', 'a.json', '"items"', mainTexts.en.invalidImport],
    ['rows without names', 'a.json', '[{"type":"x"},"y",[1]]', mainTexts.en.invalidImport],
    [
      'a CSV header with blank lines only',
      'a.csv',
      'name,type\n\n  \n',
      mainTexts.en.invalidImport,
    ],
    ['a CSV header Name', 'a.csv', 'Name\nLamp', mainTexts.en.invalidImport],
    ['an unsupported extension', 'a.txt', 'name\nLamp', mainTexts.en.importUnsupported],
    ['a null row', 'a.json', '[{"name":"A"},null]', 'Import row is null'],
    ['a null tag', 'a.json', '[{"name":"A","tags":["x",null]}]', 'Import tag is null'],
  ])('fails on %s and stores nothing', async (_case, name, text, message) => {
    const before = seedLibrary();
    const page = fakePage('en');
    const file = fileOf(name, text);
    await runFileImport(file, page);
    expect(page.errors).toEqual(['', message]);
    expect(file.arrayBuffer).toHaveBeenCalled();
    expect(localStorage.getItem(libraryName)).toBe(before);
    expect(page.reloadItems).not.toHaveBeenCalled();
    expect(window.alert).not.toHaveBeenCalled();
    expect(page.fileInput.value).toBe('');
  });

  it('shows the parser message for broken JSON', async () => {
    const page = fakePage();
    await runFileImport(fileOf('a.json', '[{"name":'), page);
    expect(page.errors[1]).toMatch(/JSON/);
    expect(stored()).toBeNull();
  });

  it('shows the storage refusal and stores nothing', async () => {
    const before = seedLibrary();
    const page = fakePage();
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    });
    await runFileImport(fileOf('a.csv', 'name\nA'), page);
    expect(page.errors).toEqual(['', 'The quota has been exceeded.']);
    expect(localStorage.getItem(libraryName)).toBe(before);
    expect(page.fileInput.value).toBe('');
  });
});
