// Page functions with photo-like pictures for the cover tests: one handed to the item editor's
// cover chooser, and a library of large photo covers. They run in the page, so they use nothing
// from this module's scope.

// Draws a 4000 × 3000 photo-like picture and hands it to the open editor's cover chooser as a
// JPEG file; gives the file's bytes.
export async function choosePhoto() {
  const canvas = document.createElement('canvas');
  canvas.width = 4000;
  canvas.height = 3000;
  const context = canvas.getContext('2d');
  const gradient = context.createLinearGradient(0, 0, 4000, 3000);
  gradient.addColorStop(0, '#3b82f6');
  gradient.addColorStop(1, '#f59e0b');
  context.fillStyle = gradient;
  context.fillRect(0, 0, 4000, 3000);
  for (let index = 0; index < 4000; index += 1) {
    context.fillStyle = `hsl(${index % 360} 70% ${30 + (index % 50)}%)`;
    context.fillRect((index * 7919) % 4000, (index * 104729) % 3000, 60, 40);
  }
  const blob = await new Promise((done) => canvas.toBlob(done, 'image/jpeg', 0.9));
  const transfer = new DataTransfer();
  transfer.items.add(new File([blob], 'photo.jpg', { type: 'image/jpeg' }));
  const input = document.querySelector('.image-upload-root input[type=file]');
  input.files = transfer.files;
  input.dispatchEvent(new Event('change', { bubbles: true }));
  return blob.size;
}

// Empties the storage and stores a library of four 1920 × 1440 photo covers, as the picker makes
// them from large photos, and one SVG cover, with the language.
export function storePhotoCovers({ key, language }) {
  const canvas = document.createElement('canvas');
  canvas.width = 1920;
  canvas.height = 1440;
  const context = canvas.getContext('2d');
  const items = [];
  for (let id = 1; id <= 4; id += 1) {
    const pixels = context.createImageData(1920, 1440);
    for (let index = 0; index < pixels.data.length; index += 4) {
      const x = (index / 4) % 1920;
      const y = Math.floor(index / 4 / 1920);
      const grain = ((index * 2654435761 + id) >>> 24) & 15;
      pixels.data[index] = (60 + x / 12 + grain) & 255;
      pixels.data[index + 1] = (90 + y / 10 + grain) & 255;
      pixels.data[index + 2] = (160 - x / 30 + grain) & 255;
      pixels.data[index + 3] = 255;
    }
    context.putImageData(pixels, 0, 0);
    items.push({
      _id: id,
      name: `照片 ${id}`,
      type: '其他',
      image: canvas.toDataURL('image/jpeg', 0.9),
    });
  }
  const drawn = `data:image/svg+xml;charset=utf-8,${encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg"/>')}`;
  items.push({ _id: 5, name: 'Drawn', type: '其他', image: drawn });
  localStorage.clear();
  localStorage.setItem(
    key,
    JSON.stringify({
      counters: { item: 5, tag: 0 },
      items,
      tags: [],
      types: ['其他'],
      meta: { defaultsSeeded: true },
    }),
  );
  localStorage.setItem('language', language);
}
