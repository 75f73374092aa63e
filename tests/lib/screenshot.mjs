import { runToEnd } from './processes.mjs';

// Width, height and number of distinct colours of a PNG, read by ImageMagick.
export async function describePng(png) {
  const result = await runToEnd('identify', ['-format', '%w %h %k', 'png:-'], { input: png });
  if (result.status !== 0) {
    throw new Error(`identify failed: ${result.stderr}`);
  }
  const [width, height, colours] = result.stdout.toString().trim().split(' ').map(Number);
  return { width, height, colours };
}
