import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { compactCoverBytes, compactCoverImage, storedJpeg } from './compactCover';

interface Encoding {
  width: number;
  height: number;
  quality: number;
}

let encodings: Encoding[] = [];
let fills: string[] = [];
let pictureSize = { width: 4000, height: 3000 };
let encoder: (encoding: Encoding) => Blob | null = () => null;

class FakePicture {
  naturalWidth = 0;
  naturalHeight = 0;
  onload: (() => void) | null = null;
  set src(_url: string) {
    this.naturalWidth = pictureSize.width;
    this.naturalHeight = pictureSize.height;
    queueMicrotask(() => this.onload?.());
  }
}

function jpegOf(size: number): Blob {
  return new Blob([new Uint8Array(size)], { type: 'image/jpeg' });
}

beforeEach(() => {
  encodings = [];
  fills = [];
  pictureSize = { width: 4000, height: 3000 };
  vi.stubGlobal('Image', FakePicture);
  URL.createObjectURL = vi.fn(() => 'blob:picture');
  URL.revokeObjectURL = vi.fn();
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(
    () =>
      ({
        set fillStyle(colour: string) {
          fills.push(colour);
        },
        fillRect: () => undefined,
        drawImage: () => undefined,
      }) as unknown as CanvasRenderingContext2D,
  );
  vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation(function (
    this: HTMLCanvasElement,
    callback: BlobCallback,
    type?: string,
    quality?: number,
  ) {
    expect(type).toBe('image/jpeg');
    const encoding = { width: this.width, height: this.height, quality: quality ?? NaN };
    encodings.push(encoding);
    queueMicrotask(() => callback(encoder(encoding)));
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const qualities = [0.8, 0.7, 0.6, 0.5, 0.4];

describe('compactCoverImage', () => {
  it.each([
    [4000, 3000, '400x300 340x255 280x210 220x165'],
    [3024, 4032, '300x400 255x340 210x280 165x220'],
    // Never enlarged.
    [200, 100, '200x100 170x85 140x70 110x55'],
    [10000, 3, '400x1 340x1 280x1 220x1'],
  ])(
    '%i x %i tries each size at every quality, then gives the smallest attempt',
    async (w, h, sizes) => {
      pictureSize = { width: w, height: h };
      encoder = ({ width, quality }) => jpegOf(20_000 + width + quality * 10);

      const cover = await compactCoverImage(new Blob(['x']));

      const expected = sizes.split(' ').flatMap((size) => {
        const [width, height] = size.split('x').map(Number);
        return qualities.map((quality) => ({ width, height, quality }));
      });
      expect(encodings).toEqual(expected);
      const last = expected.at(-1)!;
      expect(cover.fits).toBe(false);
      expect(cover.size).toBe(20_000 + last.width + 4);
      expect(cover.dataUrl.startsWith('data:image/jpeg;base64,')).toBe(true);
      expect(fills.every((colour) => colour === '#ffffff')).toBe(true);
    },
  );

  it('takes the first attempt within 16 KiB, the budget itself included', async () => {
    encoder = ({ width, quality }) =>
      jpegOf(width === 340 && quality === 0.6 ? compactCoverBytes : compactCoverBytes + 1);
    const cover = await compactCoverImage(new Blob(['x']));
    expect(cover).toMatchObject({ size: compactCoverBytes, fits: true });
    expect(encodings).toHaveLength(5 + 3);
  });

  it('fails when the engine encodes no JPEG at all', async () => {
    encoder = () => null;
    await expect(compactCoverImage(new Blob(['x']))).rejects.toThrow('JPEG encoding failed');
  });
});

describe('storedJpeg', () => {
  it('gives the bytes of a JPEG data URL and nothing for any other picture', async () => {
    const jpeg = storedJpeg(`data:image/jpeg;base64,${btoa('\u00ff\u00d8\u00ffabc')}`);
    expect(jpeg?.type).toBe('image/jpeg');
    expect([...new Uint8Array(await jpeg!.arrayBuffer())]).toEqual([255, 216, 255, 97, 98, 99]);
    for (const other of [
      'data:image/svg+xml;charset=utf-8,%3Csvg%3E',
      'data:image/png;base64,AAAA',
      'https://example.com/cover.jpg',
      'data:image/jpeg;base64,@@not base64@@',
      '',
    ]) {
      expect(storedJpeg(other)).toBeNull();
    }
  });
});
