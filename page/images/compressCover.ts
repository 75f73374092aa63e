export const maxCoverBytes = 1024 * 1024;
export const maxPictureBytes = 20 * 1024 * 1024;
const maxCoverSide = 1920;
const coverScaleSteps = [1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4] as const;
const coverQualitySteps = [0.9, 0.82, 0.74, 0.66, 0.58, 0.5, 0.42, 0.35, 0.28] as const;

export interface CompressedCover {
  dataUrl: string;
  size: number;
}

export function loadPicture(file: Blob): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const url = URL.createObjectURL(file);
    const picture = new Image();
    picture.onload = () => {
      URL.revokeObjectURL(url);
      resolve(picture);
    };
    picture.onerror = () => {
      URL.revokeObjectURL(url);
      reject(new Error('Image load failed'));
    };
    picture.src = url;
  });
}

// Scales are applied to the original size each time so rounding never accumulates.
function attemptSize(width: number, height: number, factor: number): [number, number] {
  const base = Math.min(1, maxCoverSide / Math.max(width, height));
  return [
    Math.max(1, Math.round(width * base * factor)),
    Math.max(1, Math.round(height * base * factor)),
  ];
}

export function drawSurface(
  picture: HTMLImageElement,
  width: number,
  height: number,
): HTMLCanvasElement {
  const surface = document.createElement('canvas');
  surface.width = width;
  surface.height = height;
  const context = surface.getContext('2d');
  if (!context) throw new Error('Canvas unavailable');
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, width, height);
  context.drawImage(picture, 0, 0, width, height);
  return surface;
}

// An engine without a JPEG encoder hands back PNG instead; that is no JPEG at all.
export function encodeJpeg(surface: HTMLCanvasElement, quality: number): Promise<Blob | null> {
  return new Promise((resolve) => {
    surface.toBlob(
      (blob) => resolve(blob && blob.type === 'image/jpeg' ? blob : null),
      'image/jpeg',
      quality,
    );
  });
}

export function readDataUrl(blob: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => {
      if (typeof reader.result === 'string') resolve(reader.result);
      else reject(new Error('FileReader failed'));
    };
    reader.onerror = () => reject(new Error('FileReader failed'));
    reader.readAsDataURL(blob);
  });
}

export async function compressCoverImage(file: Blob): Promise<CompressedCover> {
  const picture = await loadPicture(file);
  for (const factor of coverScaleSteps) {
    const [width, height] = attemptSize(picture.naturalWidth, picture.naturalHeight, factor);
    const surface = drawSurface(picture, width, height);
    for (const quality of coverQualitySteps) {
      const jpeg = await encodeJpeg(surface, quality);
      if (jpeg && jpeg.size <= maxCoverBytes) {
        return { dataUrl: await readDataUrl(jpeg), size: jpeg.size };
      }
    }
  }
  throw new Error('too_large_after_compress');
}
