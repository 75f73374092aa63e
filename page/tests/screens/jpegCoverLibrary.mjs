// Runs in the page, so it uses nothing from this module's scope: draws photo-like covers on a
// canvas for the items whose image reads 'jpeg' (landscape ones and a tall one that the card must
// crop), then stores the library and the language.
export function storeWithJpegCovers({ key, document, language }) {
  let count = 0;
  for (const item of document.items) {
    if (item.image !== 'jpeg') continue;
    const tall = count % 3 === 2;
    const canvas = window.document.createElement('canvas');
    canvas.width = tall ? 480 : 640;
    canvas.height = tall ? 800 : 480;
    const context = canvas.getContext('2d');
    const hue = (count * 67) % 360;
    const sky = context.createLinearGradient(0, 0, 0, canvas.height);
    sky.addColorStop(0, `hsl(${hue} 70% 70%)`);
    sky.addColorStop(1, `hsl(${(hue + 40) % 360} 60% 30%)`);
    context.fillStyle = sky;
    context.fillRect(0, 0, canvas.width, canvas.height);
    for (let index = 0; index < 12; index += 1) {
      context.fillStyle = `hsl(${(hue + index * 23) % 360} 60% ${40 + index * 3}% / 0.55)`;
      context.beginPath();
      context.arc(
        ((index * 97) % canvas.width) + 20,
        ((index * 151) % canvas.height) + 20,
        30 + ((index * 13) % 70),
        0,
        Math.PI * 2,
      );
      context.fill();
    }
    item.image = canvas.toDataURL('image/jpeg', 0.85);
    count += 1;
  }
  localStorage.setItem(key, JSON.stringify(document));
  localStorage.setItem('language', language);
}
