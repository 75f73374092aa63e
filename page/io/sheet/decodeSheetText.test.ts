import { describe, expect, it } from 'vitest';
import { decodeSheetText } from './decodeSheetText';
import type { SheetEncoding } from './sheetTable';

const utf8 = (text: string) => [...new TextEncoder().encode(text)];
const utf16le = (text: string) =>
  [...text].flatMap((char) => [char.charCodeAt(0) & 0xff, char.charCodeAt(0) >> 8]);
const utf16be = (text: string) =>
  [...text].flatMap((char) => [char.charCodeAt(0) >> 8, char.charCodeAt(0) & 0xff]);
// 书籍,价格 in GB18030 (the same bytes as GBK): what Chinese Excel writes as its plain CSV.
const gb18030 = [0xca, 0xe9, 0xbc, 0xae, 0x2c, 0xbc, 0xdb, 0xb8, 0xf1];

describe('decodeSheetText', () => {
  it.each<[string, number[], SheetEncoding | undefined, SheetEncoding, string]>([
    ['UTF-8 without a mark', utf8('书籍,价格'), undefined, 'utf-8', '书籍,价格'],
    [
      'UTF-8 with a mark',
      [0xef, 0xbb, 0xbf, ...utf8('书籍,价格')],
      undefined,
      'utf-8',
      '书籍,价格',
    ],
    [
      'UTF-16LE with a mark',
      [0xff, 0xfe, ...utf16le('书籍,价格')],
      undefined,
      'utf-16le',
      '书籍,价格',
    ],
    [
      'UTF-16BE with a mark',
      [0xfe, 0xff, ...utf16be('书籍,价格')],
      undefined,
      'utf-16be',
      '书籍,价格',
    ],
    ['GB18030, not valid UTF-8', gb18030, undefined, 'gb18030', '书籍,价格'],
    ['GB18030 asked for', gb18030, 'gb18030', 'gb18030', '书籍,价格'],
    [
      'UTF-8 asked for over GB18030 bytes',
      gb18030,
      'utf-8',
      'utf-8',
      '\ufffd鼮,\ufffd\u06f8\ufffd',
    ],
    ['GB18030 asked for over UTF-8 bytes', utf8('价'), 'gb18030', 'gb18030', '浠\ufffd'],
    ['plain ASCII', utf8('a,b\r\n1,2'), undefined, 'utf-8', 'a,b\r\n1,2'],
  ])('%s', (_, bytes, asked, encoding, text) => {
    expect(decodeSheetText(new Uint8Array(bytes), asked)).toEqual({ encoding, text });
  });

  it.each<[string, number[]]>([
    ['with NUL bytes', [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d]],
    ['UTF-16 without a mark', utf16le('name,price')],
    ['of control characters', Array.from({ length: 50 }, (_, index) => (index % 2 ? 0x41 : 0x01))],
  ])('turns down a binary file %s, whatever the encoding asked for', (_, bytes) => {
    expect(decodeSheetText(new Uint8Array(bytes))).toBeUndefined();
    expect(decodeSheetText(new Uint8Array(bytes), 'utf-16le')).toBeUndefined();
  });
});
