// Pictures for the cover tests and screenshots, drawn in the page: one handed to the item editor's
// cover chooser, and a library of large photo covers. The page functions run in the page, so they
// use nothing from this module's scope.

// A picture like a phone camera's: busy all over.
export const photo = {
  width: 4000,
  height: 3000,
  colours: ['#3b82f6', '#f59e0b'],
  quality: 0.9,
  file: 'photo.jpg',
};

// A picture like a photographed book cover: a title, small print and fine rules. Fine detail shows
// whether a compact cover stays readable at the sizes the app draws it.
export const bookCover = (title) => ({
  width: 1600,
  height: 2400,
  colours: ['#7c2d12', '#1e3a8a'],
  quality: 0.92,
  file: 'cover.jpg',
  title,
});

// Draws the picture over a gradient and hands it to the open editor's cover chooser as a JPEG file;
// gives the file's bytes.
export async function chooseDrawnCover({ width, height, colours, quality, file, title }) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const gradient = context.createLinearGradient(0, 0, width, height);
  gradient.addColorStop(0, colours[0]);
  gradient.addColorStop(1, colours[1]);
  context.fillStyle = gradient;
  context.fillRect(0, 0, width, height);
  if (title === undefined) {
    for (let index = 0; index < 4000; index += 1) {
      context.fillStyle = `hsl(${index % 360} 70% ${30 + (index % 50)}%)`;
      context.fillRect((index * 7919) % width, (index * 104729) % height, 60, 40);
    }
  } else {
    context.strokeStyle = '#fde68a';
    for (let index = 0; index < 40; index += 1) {
      context.lineWidth = 2 + (index % 4) * 2;
      context.beginPath();
      context.moveTo(100, 900 + index * 24);
      context.lineTo(1500, 900 + index * 24);
      context.stroke();
    }
    context.fillStyle = '#fef3c7';
    context.textAlign = 'center';
    context.font = 'bold 260px serif';
    context.fillText(title, 800, 520);
    context.font = '110px sans-serif';
    context.fillText('A NOVEL', 800, 720);
    context.font = '56px sans-serif';
    for (let line = 0; line < 6; line += 1) {
      context.fillText('The quick brown fox jumps over the lazy dog', 800, 1980 + line * 66);
    }
  }
  const blob = await new Promise((done) => canvas.toBlob(done, 'image/jpeg', quality));
  const transfer = new DataTransfer();
  transfer.items.add(new File([blob], file, { type: 'image/jpeg' }));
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

// Writes to the photo-cover library as another window's save would, unheard of by this window: the
// second item takes the SVG cover of the fifth.
export function changeCoverElsewhere(key) {
  const library = JSON.parse(localStorage.getItem(key));
  library.items[1].image = library.items[4].image;
  localStorage.setItem(key, JSON.stringify(library));
}
