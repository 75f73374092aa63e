// Pictures for the cover benchmarks and the way a user hands one to the item editor's cover field.
// Both run in the page (their source is sent there), so they use nothing from this module's scope.

// A picture like a phone camera's, of the size that fills the storage fastest today.
export const photoPicture = {
  name: '4000×3000 photo-like',
  kind: 'photo',
  width: 4000,
  height: 3000,
};

// Runs in the page: draws the picture and keeps it as a JPEG file for the runs to choose.
export async function makePicture({ kind, width, height }) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const pixels = context.createImageData(width, height);
  const data = new Uint32Array(pixels.data.buffer);
  let seed = 2463534242;
  const random = () => {
    seed ^= seed << 13;
    seed ^= seed >>> 17;
    seed ^= seed << 5;
    return seed >>> 0;
  };
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      let r;
      let g;
      let b;
      if (kind === 'noise') {
        const value = random();
        r = value & 255;
        g = (value >>> 8) & 255;
        b = (value >>> 16) & 255;
      } else {
        // Smooth light and colour over the frame, a soft disc, and some sensor grain.
        const u = x / width;
        const v = y / height;
        const disc = Math.max(0, 1 - Math.hypot(u - 0.6, v - 0.4) * 3);
        const grain = (random() & 15) - 8;
        r = 60 + 150 * u + 40 * disc + grain;
        g = 90 + 100 * v + 60 * disc + grain;
        b = 160 - 80 * u * v + 30 * Math.sin(u * 9) + grain;
      }
      data[y * width + x] =
        (255 << 24) |
        (Math.min(255, Math.max(0, b)) << 16) |
        (Math.min(255, Math.max(0, g)) << 8) |
        Math.min(255, Math.max(0, r));
    }
  }
  context.putImageData(pixels, 0, 0);
  const blob = await new Promise((done) =>
    canvas.toBlob(done, 'image/jpeg', kind === 'noise' ? 0.8 : 0.9),
  );
  window.benchPicture = new File([blob], `${kind}.jpg`, { type: 'image/jpeg' });
  return blob.size;
}

// Runs in the page: chooses the kept picture in the open editor's cover field, counting the
// encodings asked of any canvas, until the info or error line shows.
export function chooseCover() {
  return new Promise((resolvePromise) => {
    const root = document.querySelector('.image-upload-root');
    document.querySelector('.image-upload-btn-danger')?.click();
    const prototype = HTMLCanvasElement.prototype;
    const { toBlob, toDataURL } = prototype;
    const counts = { toBlob: 0, toDataURL: 0 };
    prototype.toBlob = function countedToBlob(...args) {
      counts.toBlob += 1;
      return toBlob.apply(this, args);
    };
    prototype.toDataURL = function countedToDataURL(...args) {
      counts.toDataURL += 1;
      return toDataURL.apply(this, args);
    };
    let started = 0;
    const observer = new MutationObserver(() => {
      const line = root.querySelector('.image-upload-info, .image-upload-error');
      if (!line) return;
      const ms = performance.now() - started;
      observer.disconnect();
      prototype.toBlob = toBlob;
      prototype.toDataURL = toDataURL;
      const source = root.querySelector('.image-upload-preview-img')?.getAttribute('src') ?? '';
      const payload = source.slice(source.indexOf(',') + 1);
      const padding = payload.endsWith('==') ? 2 : payload.endsWith('=') ? 1 : 0;
      resolvePromise({
        ms,
        ...counts,
        line: line.textContent,
        mediaType: source.slice(5, source.indexOf(';')),
        bytes: line.matches('.image-upload-info') ? (payload.length * 3) / 4 - padding : 0,
      });
    });
    observer.observe(root, { childList: true, subtree: true, characterData: true });
    const transfer = new DataTransfer();
    transfer.items.add(window.benchPicture);
    const input = root.querySelector('input[type=file]');
    input.files = transfer.files;
    started = performance.now();
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

// Opens the item editor and resolves once it is drawn, since its code loads when it first opens.
export function openEditor() {
  document.querySelector('.header-controls .btn-primary').click();
  return new Promise((resolvePromise) => {
    const look = () =>
      document.querySelector('.image-upload-root') ? resolvePromise() : setTimeout(look, 10);
    look();
  });
}
