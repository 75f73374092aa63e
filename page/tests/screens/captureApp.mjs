// The seeded library in the real desktop app at 800 x 600 under Xvfb, captured once; then the
// storage meter at a tenth of the limit, nearly full and full, and the storage dialog, in both
// languages.
// Usage: CURIOTHEQUE_APP=<automation build> node captureApp.mjs <output folder>
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { openSandbox, pageReadyScript } from '../../../tests/lib/app.mjs';
import { runnerImport } from 'vite';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { livedInLibrary } from '../../../tests/lib/livedInLibrary.mjs';
import { storeWithJpegCovers } from './jpegCoverLibrary.mjs';
import { dropFiller, fillWithNotes } from './notesFiller.mjs';

const pageDir = resolve(import.meta.dirname, '../..');
const outDir = resolve(process.argv[2] ?? 'screens');

const { module: covers } = await runnerImport(join(pageDir, 'images/defaultCover.ts'), {
  root: pageDir,
  configFile: false,
  logLevel: 'error',
});
const document = livedInLibrary(covers.makeDefaultCover);
await mkdir(outDir, { recursive: true });

async function reloadToMeter(app) {
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(
    `${pageReadyScript} && document.querySelector('.storage-meter') !== null`,
    { what: 'the storage meter' },
  );
}

async function shoot(app, name) {
  // Software rendering under Xvfb on a busy machine paints a reloaded page well after it is ready.
  await new Promise((done) => setTimeout(done, 3000));
  await writeFile(join(outDir, `${name}.png`), await app.session.screenshot());
  console.log(`${name}.png`);
}

const sandbox = await openSandbox();
try {
  const app = await sandbox.startApp();
  await app.session.evaluate(storeWithJpegCovers, { key: libraryKey, document, language: 'zh' });
  await app.session.execute(`location.reload()`);
  await app.session.waitFor(
    `${pageReadyScript} && document.querySelectorAll('.item-card').length === ${document.items.length}
      && Array.from(document.images)
        .filter((image) => image.getBoundingClientRect().top < innerHeight)
        .every((image) => image.complete)`,
    { what: 'the seeded list' },
  );
  await shoot(app, 'app-800x600-zh');
  for (const language of ['zh', 'en']) {
    await app.session.execute(`localStorage.setItem('language', arguments[0]);`, language);
    await reloadToMeter(app);
    for (const share of [0.1, 0.85, 1]) {
      // WebKit charges the library, which always holds Chinese text, two bytes a UTF-16 unit.
      await app.session.evaluate(fillWithNotes, { key: libraryKey, share, unitCost: 2 });
      await reloadToMeter(app);
      await shoot(app, `app-800x600-${language}-storage-${Math.round(share * 100)}`);
      if (share < 1) {
        await app.session.evaluate(dropFiller, libraryKey);
        await reloadToMeter(app);
      }
    }
    await app.session.click(await app.session.find('.storage-meter-open'));
    await app.session.waitFor(`return document.querySelector('.storage-dialog') !== null`, {
      what: 'the storage dialog',
    });
    await shoot(app, `app-800x600-${language}-storage-dialog`);
    await app.session.evaluate(dropFiller, libraryKey);
  }
  await app.stop();
} finally {
  await sandbox.dispose();
}
