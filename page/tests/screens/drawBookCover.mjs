// Runs in the page: draws a 1600 × 2400 picture like a photographed book cover (a title, small
// print, fine rules and a gradient) and hands it to the item editor's cover chooser. Fine detail
// shows whether a compact cover stays readable at the sizes the app draws it.
export async function drawBookCover(title) {
  const canvas = document.createElement('canvas');
  canvas.width = 1600;
  canvas.height = 2400;
  const context = canvas.getContext('2d');
  const gradient = context.createLinearGradient(0, 0, 1600, 2400);
  gradient.addColorStop(0, '#7c2d12');
  gradient.addColorStop(1, '#1e3a8a');
  context.fillStyle = gradient;
  context.fillRect(0, 0, 1600, 2400);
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
  const blob = await new Promise((done) => canvas.toBlob(done, 'image/jpeg', 0.92));
  const transfer = new DataTransfer();
  transfer.items.add(new File([blob], 'cover.jpg', { type: 'image/jpeg' }));
  const input = document.querySelector('.image-upload-root input[type=file]');
  input.files = transfer.files;
  input.dispatchEvent(new Event('change', { bubbles: true }));
}
