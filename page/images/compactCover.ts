import {
  drawSurface,
  encodeJpeg,
  loadPicture,
  readDataUrl,
  type CompressedCover,
} from './compressCover';

// Small covers: sharp at the sizes the app shows a cover (a card's image block, the editor's
// preview) on a screen of two device pixels a pixel, at a fraction of the storage.
export const compactCoverBytes = 16 * 1024;
const compactCoverSide = 400;
// Quality goes first here: a small picture loses more to fewer pixels than to a lower quality.
const compactScaleSteps = [1, 0.85, 0.7, 0.55] as const;
const compactQualitySteps = [0.8, 0.7, 0.6, 0.5, 0.4] as const;

export interface CompactCover extends CompressedCover {
  // False when no attempt came within the budget and the smallest one is given instead.
  fits: boolean;
}

function attemptSize(width: number, height: number, factor: number): [number, number] {
  const base = Math.min(1, compactCoverSide / Math.max(width, height));
  return [
    Math.max(1, Math.round(width * base * factor)),
    Math.max(1, Math.round(height * base * factor)),
  ];
}

// The first attempt within the budget wins; failing that, the last and smallest attempt.
export async function compactCoverImage(file: Blob): Promise<CompactCover> {
  const picture = await loadPicture(file);
  let smallest: Blob | null = null;
  for (const factor of compactScaleSteps) {
    const [width, height] = attemptSize(picture.naturalWidth, picture.naturalHeight, factor);
    const surface = drawSurface(picture, width, height);
    for (const quality of compactQualitySteps) {
      const jpeg = await encodeJpeg(surface, quality);
      if (jpeg && jpeg.size <= compactCoverBytes) {
        return { dataUrl: await readDataUrl(jpeg), size: jpeg.size, fits: true };
      }
      smallest = jpeg;
    }
  }
  if (!smallest) throw new Error('JPEG encoding failed');
  return { dataUrl: await readDataUrl(smallest), size: smallest.size, fits: false };
}

const jpegDataUrlPrefix = 'data:image/jpeg;base64,';

// The JPEG inside a stored cover, or null for any other picture (an SVG, an address).
export function storedJpeg(cover: string): Blob | null {
  if (!cover.startsWith(jpegDataUrlPrefix)) return null;
  let bytes: string;
  try {
    bytes = atob(cover.slice(jpegDataUrlPrefix.length));
  } catch {
    return null;
  }
  const data = new Uint8Array(bytes.length);
  for (let index = 0; index < bytes.length; index += 1) data[index] = bytes.charCodeAt(index);
  return new Blob([data], { type: 'image/jpeg' });
}
