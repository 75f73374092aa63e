import { describe, expect, it } from 'vitest';
import { readSheetFile } from '../../io/sheet/readSheetFile';
import { maxSheetFileBytes } from '../../io/sheet/sheetLimits';
import { fileFromHost, hostFileEvent } from './hostFileDrop';

function fromHost(detail: unknown) {
  return fileFromHost(new CustomEvent(hostFileEvent, { detail }));
}

describe('fileFromHost', () => {
  it('gives back the bytes and the name the host read', async () => {
    const bytes = Uint8Array.from([0xef, 0xbb, 0xbf, 0x00, 0xff, 0x80, 0x41]);
    const data = btoa(String.fromCharCode(...bytes));
    const file = fromHost({ name: '"书单" <1>.csv', size: bytes.length, data });
    expect(file?.name).toBe('"书单" <1>.csv');
    expect(new Uint8Array(await file!.arrayBuffer())).toEqual(bytes);
  });

  it.each([
    ['too large', maxSheetFileBytes + 1, 'tooLarge'],
    ['unreadable', 0, 'unreadable'],
  ])('a file the host did not read is refused as %s', async (_, size, error) => {
    const file = fromHost({ name: 'list.csv', size, data: null });
    expect(file?.size).toBe(size);
    expect(await readSheetFile(file!)).toEqual({ ok: false, error });
  });

  it.each([
    ['no detail', undefined],
    ['no name', { size: 1, data: '' }],
    ['a size as text', { name: 'a.csv', size: '1', data: '' }],
    ['no data member', { name: 'a.csv', size: 1 }],
  ])('ignores an event with %s', (_, detail) => {
    expect(fromHost(detail)).toBeNull();
  });

  it('ignores a plain event of that name', () => {
    expect(fileFromHost(new Event(hostFileEvent))).toBeNull();
  });
});
