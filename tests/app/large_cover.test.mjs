import assert from 'node:assert/strict';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { writeLargePhoto } from '../lib/largePhoto.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

const maxCoverBytes = 1048576;
const jpegPrefix = 'data:image/jpeg;base64,';

test('a large photo becomes a JPEG cover of at most 1 MiB', { timeout: 180_000 }, async () => {
  const photo = join(sandbox.root, 'photo.jpg');
  await writeLargePhoto(photo);

  const app = await sandbox.startApp();
  await app.session.click(await app.session.find('.header-controls button.btn-primary'));
  const chooser = await app.user.find('.image-upload-root input[type=file]');
  await app.session.sendKeys(chooser, photo);

  const cover = await app.session.waitFor(
    `const preview = document.querySelector('img.image-upload-preview-img');
    const info = document.querySelector('.image-upload-info');
    return preview && preview.complete && info && {
      source: preview.src, width: preview.naturalWidth, height: preview.naturalHeight,
      info: info.textContent };`,
    { timeoutMs: 120_000, what: 'the compressed cover' },
  );
  assert.ok(cover.source.startsWith(jpegPrefix), `a JPEG, not ${cover.source.slice(0, 30)}`);
  const bytes = Buffer.from(cover.source.slice(jpegPrefix.length), 'base64');
  assert.ok(bytes.length <= maxCoverBytes, `${bytes.length} bytes`);
  assert.deepEqual([bytes[0], bytes[1]], [0xff, 0xd8]);
  assert.deepEqual([cover.width, cover.height], [1920, 1440]);
  assert.match(cover.info, /^压缩后大小：[\d.]+ (KB|MB)$/);
  await app.stop();
});
