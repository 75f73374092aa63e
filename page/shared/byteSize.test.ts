import { describe, expect, it } from 'vitest';
import { formatByteSize } from './byteSize';

describe('formatByteSize', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1280, '1.3 KB'],
    [1792, '1.8 KB'],
    [250000, '244.1 KB'],
    [1048575, '1024.0 KB'],
    [1048576, '1.00 MB'],
    [1048576 * 1.375, '1.38 MB'],
    [1048576 * 3.125, '3.13 MB'],
  ])('%i bytes read %s', (bytes, text) => {
    expect(formatByteSize(bytes)).toBe(text);
  });
});
