import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { compressCoverImage, maxCoverBytes } from './compressCover';

interface Encoding {
  width: number;
  height: number;
  quality: number;
}

const events: string[] = [];
let encodings: Encoding[] = [];
let pictureSize = { width: 4000, height: 3000 };
let pictureLoads = true;
let encoder: (encoding: Encoding) => Blob | null = () => null;
const decodedPictures: unknown[] = [];

class FakePicture {
  naturalWidth = 0;
  naturalHeight = 0;
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  set src(url: string) {
    events.push(`load ${url}`);
    decodedPictures.push(this);
    this.naturalWidth = pictureSize.width;
    this.naturalHeight = pictureSize.height;
    queueMicrotask(() => (pictureLoads ? this.onload?.() : this.onerror?.()));
  }
}

// Only the size and type of a JPEG that does not fit are ever looked at.
function jpegOf(size: number, type = 'image/jpeg'): Blob {
  if (size > maxCoverBytes) return { size, type } as Blob;
  return new Blob([new Uint8Array(size)], { type });
}

function stubContext(canvas: HTMLCanvasElement) {
  return {
    set fillStyle(colour: string) {
      events.push(`fillStyle ${colour}`);
    },
    fillRect: (...args: number[]) => events.push(`fillRect ${args.join(',')}`),
    drawImage: (source: unknown, ...args: number[]) => {
      expect(source).toBe(decodedPictures.at(-1));
      expect([canvas.width, canvas.height]).toEqual(args.slice(2));
      events.push(`drawImage ${args.join(',')}`);
    },
  };
}

const file = new Blob(['picture bytes'], { type: 'image/png' });

beforeEach(() => {
  events.length = 0;
  decodedPictures.length = 0;
  encodings = [];
  pictureSize = { width: 4000, height: 3000 };
  pictureLoads = true;
  encoder = () => null;
  vi.stubGlobal('Image', FakePicture);
  URL.createObjectURL = vi.fn(() => 'blob:picture');
  URL.revokeObjectURL = vi.fn((url: string) => void events.push(`revoke ${url}`));
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(function (
    this: HTMLCanvasElement,
  ) {
    return stubContext(this) as unknown as CanvasRenderingContext2D;
  } as never);
  vi.spyOn(HTMLCanvasElement.prototype, 'toBlob').mockImplementation(function (
    this: HTMLCanvasElement,
    callback: BlobCallback,
    type?: string,
    quality?: number,
  ) {
    expect(type).toBe('image/jpeg');
    const encoding = { width: this.width, height: this.height, quality: quality ?? NaN };
    encodings.push(encoding);
    events.push('encode');
    queueMicrotask(() => callback(encoder(encoding)));
  });
});

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

const qualities = [0.9, 0.82, 0.74, 0.66, 0.58, 0.5, 0.42, 0.35, 0.28];

describe('compressCoverImage attempts', () => {
  it.each([
    [4000, 3000, '1920x1440 1728x1296 1536x1152 1344x1008 1152x864 960x720 768x576'],
    [3024, 4032, '1440x1920 1296x1728 1152x1536 1008x1344 864x1152 720x960 576x768'],
    [1000, 500, '1000x500 900x450 800x400 700x350 600x300 500x250 400x200'],
    [10000, 3, '1920x1 1728x1 1536x1 1344x1 1152x1 960x1 768x1'],
    [0, 0, '1x1 1x1 1x1 1x1 1x1 1x1 1x1'],
  ])('%i x %i tries every size at all nine qualities, then gives up', async (w, h, sizes) => {
    pictureSize = { width: w, height: h };
    encoder = () => jpegOf(maxCoverBytes + 1);

    await expect(compressCoverImage(file)).rejects.toThrow('too_large_after_compress');

    expect(encodings).toHaveLength(63);
    const expected = sizes.split(' ').flatMap((size) => {
      const [width, height] = size.split('x').map(Number);
      return qualities.map((quality) => ({ width, height, quality }));
    });
    expect(encodings).toEqual(expected);
    expect(HTMLCanvasElement.prototype.getContext).toHaveBeenCalledTimes(7);
  });

  it('fills each fresh surface white before drawing the decoded picture on it', async () => {
    pictureSize = { width: 1000, height: 500 };
    encoder = ({ width }) => (width === 900 ? jpegOf(1000) : jpegOf(maxCoverBytes + 1));

    await compressCoverImage(file);

    const step = (w: number, h: number) => [
      'fillStyle #ffffff',
      `fillRect 0,0,${w},${h}`,
      `drawImage 0,0,${w},${h}`,
      ...qualities.map(() => 'encode'),
    ];
    expect(events).toEqual([
      'load blob:picture',
      'revoke blob:picture',
      ...step(1000, 500),
      ...step(900, 450).slice(0, 4),
    ]);
  });

  it('takes the first JPEG that fits and reads only that one', async () => {
    encoder = ({ quality, width }) =>
      width === 1920 && quality === 0.66 ? jpegOf(300) : jpegOf(maxCoverBytes + 1);
    const readSpy = vi.spyOn(FileReader.prototype, 'readAsDataURL');

    const cover = await compressCoverImage(file);

    expect(cover.size).toBe(300);
    expect(cover.dataUrl).toBe(`data:image/jpeg;base64,${btoa('\0'.repeat(300))}`);
    expect(encodings.map((e) => e.quality)).toEqual([0.9, 0.82, 0.74, 0.66]);
    expect(readSpy).toHaveBeenCalledTimes(1);
  });

  it.each([
    [maxCoverBytes, 1],
    [maxCoverBytes + 1, 63],
  ])('a JPEG of %i bytes costs %i encodings', async (size, count) => {
    encoder = () => jpegOf(size);
    const outcome = compressCoverImage(file);
    if (size <= maxCoverBytes) await expect(outcome).resolves.toMatchObject({ size });
    else await expect(outcome).rejects.toThrow('too_large_after_compress');
    expect(encodings).toHaveLength(count);
  });

  it.each([
    ['nothing', () => null],
    ['a PNG instead of a JPEG', () => jpegOf(10, 'image/png')],
  ])('an encoder that gives %s never counts as a fit', async (_, noJpeg) => {
    encoder = noJpeg;
    await expect(compressCoverImage(file)).rejects.toThrow('too_large_after_compress');
    expect(encodings).toHaveLength(63);

    encodings = [];
    encoder = () => (encodings.length < 5 ? noJpeg() : jpegOf(20));
    await expect(compressCoverImage(file)).resolves.toMatchObject({ size: 20 });
    expect(encodings).toHaveLength(5);
  });
});

describe('compressCoverImage failures', () => {
  it('fails with "Image load failed" and still releases the object URL', async () => {
    pictureLoads = false;
    await expect(compressCoverImage(file)).rejects.toThrow('Image load failed');
    expect(URL.createObjectURL).toHaveBeenCalledWith(file);
    expect(URL.revokeObjectURL).toHaveBeenCalledWith('blob:picture');
    expect(encodings).toHaveLength(0);
  });

  it('fails with "Canvas unavailable" at once when there is no 2D context', async () => {
    vi.mocked(HTMLCanvasElement.prototype.getContext).mockReturnValue(null);
    await expect(compressCoverImage(file)).rejects.toThrow('Canvas unavailable');
    expect(HTMLCanvasElement.prototype.getContext).toHaveBeenCalledTimes(1);
    expect(encodings).toHaveLength(0);
  });

  it('fails with "FileReader failed" when the fitting JPEG cannot be read', async () => {
    encoder = () => jpegOf(50);
    vi.spyOn(FileReader.prototype, 'readAsDataURL').mockImplementation(function (this: FileReader) {
      queueMicrotask(() => this.onerror?.(new ProgressEvent('error') as ProgressEvent<FileReader>));
    });
    await expect(compressCoverImage(file)).rejects.toThrow('FileReader failed');
    expect(encodings).toHaveLength(1);
  });
});
