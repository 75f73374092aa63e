// The seeded library in the real desktop app at 800 x 600 under Xvfb, captured once.
// Usage: CURIOTHEQUE_APP=<automation build> node captureApp.mjs <output folder>
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { openSandbox, pageReadyScript } from '../../../tests/app/lib/app.mjs';
import { runnerImport } from 'vite';
import { drawJpegCovers } from './drawJpegCovers.mjs';
import { seedLibrary } from './seedLibrary.mjs';

const pageDir = resolve(import.meta.dirname, '../..');
const outDir = resolve(process.argv[2] ?? 'screens');

const { module: covers } = await runnerImport(join(pageDir, 'images/defaultCover.ts'), {
  root: pageDir,
  configFile: false,
  logLevel: 'error',
});
const document = seedLibrary(covers.makeDefaultCover);
await mkdir(outDir, { recursive: true });

const sandbox = await openSandbox();
try {
  const app = await sandbox.startApp();
  await app.session.execute(
    `const draw = new Function('return (' + arguments[1] + ')')();
     localStorage.setItem('curiotheque_data', JSON.stringify(draw(arguments[0])));
     localStorage.setItem('language', 'zh');
     location.reload();`,
    document,
    drawJpegCovers.toString(),
  );
  await app.session.waitFor(
    `${pageReadyScript} && document.querySelectorAll('.item-card').length === ${document.items.length}
      && Array.from(document.images)
        .filter((image) => image.getBoundingClientRect().top < innerHeight)
        .every((image) => image.complete)`,
    { what: 'the seeded list' },
  );
  // Software rendering under Xvfb on a busy machine paints the reloaded page well after it is ready.
  await new Promise((done) => setTimeout(done, 3000));
  await writeFile(join(outDir, 'app-800x600-zh.png'), await app.session.screenshot());
  console.log('app-800x600-zh.png');
  await app.stop();
} finally {
  await sandbox.dispose();
}
