// Photo covers against the app's web storage: how many fit in an otherwise empty library, as the
// editor makes them full and compact, and "Make all covers compact" on four full photo covers.
// Usage: node storage.mjs <build folder>
import { resolve } from 'node:path';
import { bundlePageStore } from '../../tests/lib/pageStore.mjs';
import { chooseCover, makePicture, openEditor, photoPicture } from './coverPicture.mjs';
import { inApp, openSeeded } from './engines.mjs';
import { median, printFigure } from './figures.mjs';
import { libraryKey } from '../../tests/lib/library.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';

const compactRuns = 4;
const compactFloor = 100;
const compactAllBudgetMs = 2000;
const freedFloorPercent = 90;
const photoCovers = 4;
const [buildFolder] = process.argv.slice(2).map((path) => resolve(path));

// The cover the item editor makes of the photo, with the compact preference on or off.
async function coverFromEditor(engine, compact) {
  await engine.run((on) => {
    localStorage.clear();
    if (on) localStorage.setItem('curiotheque_compact_covers', 'on');
  }, compact);
  await engine.reload();
  await engine.run(openEditor);
  await engine.run(makePicture, photoPicture);
  const chosen = await engine.run(chooseCover);
  if (chosen.bytes === 0) throw new Error(`no cover made: "${chosen.line}"`);
  const cover = await engine.run(() =>
    document.querySelector('.image-upload-preview-img').getAttribute('src'),
  );
  return { ...chosen, cover };
}

// Runs in the page: items carrying the cover, added through the store until it refuses a save or
// the batch is done (a WebDriver call must end within a minute, even on a busy machine).
// Every item would get the same cover from the same picture, so it is made once.
async function addCovers({ cover, from, batch }) {
  const { store } = window.curiothequeStore;
  for (let count = from; count < from + batch; count += 1) {
    try {
      await store.createItem({ name: `照片 ${count + 1}`, type: '其他', image: cover });
    } catch (error) {
      const stored = (await store.readLibrary()).items.length;
      return { count, stored, refusal: `${error.name}: ${error.message}` };
    }
  }
  return null;
}

async function coversThatFit(engine, storeScript, cover) {
  await engine.run(() => localStorage.clear());
  await engine.reload();
  await engine.run((code) => (0, eval)(code), storeScript);
  const batch = 20;
  for (let from = 0; from < 5000; from += batch) {
    const result = await engine.run(addCovers, { cover, from, batch });
    if (!result) continue;
    if (result.stored !== result.count) {
      throw new Error(`${result.count} covers added but ${result.stored} stored`);
    }
    return result;
  }
  throw new Error('5000 covers stored without a refusal');
}

// Runs in the page: opens the storage dialog from the meter and makes every cover compact, timed
// from the click to the line that tells the outcome.
async function compactAllCovers(key) {
  const covers = () =>
    JSON.parse(localStorage.getItem(key)).items.reduce(
      (sum, item) => sum + (typeof item.image === 'string' ? item.image.length : 0),
      0,
    );
  const before = covers();
  // The operation alone: the cards' covers have been decoded and shown first, as a user sees them.
  await new Promise((settled) => {
    const look = () => {
      if (Array.from(document.images).every((image) => image.complete)) settled();
      else setTimeout(look, 50);
    };
    look();
  });
  await new Promise((shown) => requestAnimationFrame(() => setTimeout(shown, 500)));
  document.querySelector('.storage-meter-open').click();
  const dialog = await new Promise((found) => {
    const look = () => {
      const shown = document.querySelector('.storage-dialog');
      if (shown?.querySelector('.storage-compact-all-button')) found(shown);
      else setTimeout(look, 20);
    };
    look();
  });
  return new Promise((done) => {
    let started = 0;
    const observer = new MutationObserver(() => {
      const line = dialog.querySelector('.storage-compact-done, .storage-compact-error');
      if (!line) return;
      const ms = performance.now() - started;
      observer.disconnect();
      done({ ms, line: line.textContent, before, after: covers() });
    });
    observer.observe(dialog, { childList: true, subtree: true, characterData: true });
    started = performance.now();
    dialog.querySelector('.storage-compact-all-button').click();
  });
}

async function compactAllTimes(engine, cover) {
  const library = JSON.parse(manyItemsLibraryText(photoCovers));
  for (const item of library.items) item.image = cover;
  const text = JSON.stringify(library);
  const samples = [];
  for (let run = 0; run < compactRuns; run += 1) {
    await engine.run(() => localStorage.clear());
    await openSeeded(engine, text, photoCovers);
    const sample = await engine.run(compactAllCovers, libraryKey);
    if (!sample.line || sample.after >= sample.before) {
      throw new Error(`no cover made compact: "${sample.line}"`);
    }
    samples.push(sample);
  }
  return samples;
}

function measureApp(storeScript) {
  return inApp(
    buildFolder,
    async (engine) => {
      const full = await coverFromEditor(engine, false);
      // Before the storage is filled to its limit: just after that, the storage process is still
      // writing megabytes away and the first run took seconds longer than any a user meets.
      const compactAll = await compactAllTimes(engine, full.cover);
      const compact = await coverFromEditor(engine, true);
      return {
        full,
        compact,
        fullFit: await coversThatFit(engine, storeScript, full.cover),
        compactFit: await coversThatFit(engine, storeScript, compact.cover),
        compactAll,
      };
    },
    { scriptTimeoutMs: 300_000 },
  );
}

function printResults({ full, compact, fullFit, compactFit, compactAll }) {
  console.log('app (test variant, Xvfb), one 4000×3000 photo-like picture per item');
  for (const [name, cover, fit] of [
    ['full', full, fullFit],
    ['compact', compact, compactFit],
  ]) {
    console.log(
      `  ${name} cover: ${cover.bytes} bytes of ${cover.mediaType} ("${cover.line}"), ` +
        `${cover.cover.length} characters stored; ${fit.count} fit; ` +
        `the next refused: ${fit.refusal}`,
    );
  }
  const last = compactAll.at(-1);
  const freedPercent = ((last.before - last.after) / last.before) * 100;
  const times = compactAll.map((sample) => sample.ms);
  console.log(
    `  making ${photoCovers} full covers compact: ` +
      `${times.map((ms) => ms.toFixed(0)).join(', ')} ms; ` +
      `covers ${last.before} → ${last.after} characters (${freedPercent.toFixed(1)} % freed); ` +
      `"${last.line}"`,
  );
  console.log('');
  printFigure({ figure: 'photo covers that fit, full, app', value: fullFit.count, unit: 'covers' });
  printFigure({
    figure: 'photo covers that fit, compact, app',
    value: compactFit.count,
    unit: 'covers',
    reference: compactFloor,
    referenceNote: 'floor',
    atLeast: 1,
  });
  // The first run after the app starts pays for the engine's cold image and canvas paths; a user
  // meets it once, so it is a figure of its own beside the median of the later runs.
  printFigure({
    figure: `make ${photoCovers} photo covers compact, first after start, app`,
    value: times[0],
    unit: 'ms',
    reference: compactAllBudgetMs,
    referenceNote: 'budget',
    target: 1,
  });
  printFigure({
    figure: `make ${photoCovers} photo covers compact, later runs, app`,
    value: median(times.slice(1)),
    unit: 'ms',
    reference: compactAllBudgetMs,
    referenceNote: 'budget',
    target: 1,
  });
  printFigure({
    figure: `make ${photoCovers} photo covers compact: covers freed, app`,
    value: freedPercent,
    unit: '%',
    reference: freedFloorPercent,
    referenceNote: 'floor',
    atLeast: 1,
  });
}

printResults(await measureApp(await bundlePageStore()));
