// A noisy 4000 × 3000 JPEG like a phone camera's, written with ImageMagick: big enough that the
// cover picker's first attempts do not fit.
import assert from 'node:assert/strict';
import { runToEnd } from './processes.mjs';

export const largePhotoSize = [4000, 3000];

export async function writeLargePhoto(file) {
  const made = await runToEnd('convert', [
    '-size',
    largePhotoSize.join('x'),
    'gradient:#1e3a8a-#f59e0b',
    '-attenuate',
    '0.5',
    '+noise',
    'Gaussian',
    '-quality',
    '92',
    file,
  ]);
  assert.equal(made.status, 0, made.stderr);
}
