import type { SheetEncoding } from './sheetTable';

export interface DecodedText {
  text: string;
  encoding: SheetEncoding;
}

const byteOrderMarks: readonly [SheetEncoding, readonly number[]][] = [
  ['utf-8', [0xef, 0xbb, 0xbf]],
  ['utf-16le', [0xff, 0xfe]],
  ['utf-16be', [0xfe, 0xff]],
];

function markedEncoding(bytes: Uint8Array): SheetEncoding | undefined {
  return byteOrderMarks.find(([, mark]) => mark.every((byte, index) => bytes[index] === byte))?.[0];
}

// Without a byte order mark the bytes are UTF-8 when they decode as such; otherwise they come from
// a Chinese spreadsheet program, which writes the system's GB18030 code page.
function unmarkedText(bytes: Uint8Array): DecodedText {
  try {
    return { text: new TextDecoder('utf-8', { fatal: true }).decode(bytes), encoding: 'utf-8' };
  } catch {
    return { text: new TextDecoder('gb18030').decode(bytes), encoding: 'gb18030' };
  }
}

// Text holds no NUL, and control characters or undecodable bytes are rare in it; a binary file is
// full of them.
function looksBinary(text: string): boolean {
  let odd = 0;
  for (let index = 0; index < text.length; index++) {
    const code = text.charCodeAt(index);
    if (code === 0) return true;
    if (
      (code < 0x20 && code !== 0x09 && code !== 0x0a && code !== 0x0c && code !== 0x0d) ||
      code === 0xfffd
    )
      odd++;
  }
  return odd * 100 > text.length;
}

// The file's text in the given encoding, or else in the one its bytes show; undefined for a file
// that is not text, whatever the encoding asked for. A decoder drops the byte order mark of its
// own encoding.
export function decodeSheetText(
  bytes: Uint8Array,
  encoding?: SheetEncoding,
): DecodedText | undefined {
  const marked = markedEncoding(bytes);
  const detected = marked
    ? { text: new TextDecoder(marked).decode(bytes), encoding: marked }
    : unmarkedText(bytes);
  if (looksBinary(detected.text)) return undefined;
  return encoding === undefined || encoding === detected.encoding
    ? detected
    : { text: new TextDecoder(encoding).decode(bytes), encoding };
}
