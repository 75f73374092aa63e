// Screenshots for review: the seeded library in headless Chromium at every breakpoint, in both
// languages, with each dialog open once. Usage: node capture.mjs <output folder> <built page folder>
import { mkdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { preview, runnerImport } from 'vite';
import { launchChromium } from '../../../tests/lib/chromium.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { livedInLibrary } from '../../../tests/lib/livedInLibrary.mjs';
import { bookCover, chooseDrawnCover } from '../../../tests/lib/coverPictures.mjs';
import { storeWithJpegCovers } from './jpegCoverLibrary.mjs';
import { dropFiller, fillWithNotes } from './notesFiller.mjs';

const pageDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const outDir = resolve(process.argv[2] ?? 'screens');
// A build of its own, so that other builds of the page cannot empty it halfway through.
const distDir = resolve(process.argv[3] ?? join(pageDir, 'dist'));
const widths = [1280, 1024, 900, 768, 500, 320];
const storageWidths = [1280, 800, 500];
const selectionWidths = [1280, 800, 500];
const storageShares = [0.1, 0.85, 1];
const height = 800;
// Compact covers are judged where they look softest: on a screen of device pixel ratio 2.
const compactCoverWidths = [1280, 500];

async function seed(page, document, language) {
  await page.goto('/');
  await page.evaluate(storeWithJpegCovers, { key: libraryKey, document, language });
  await page.reload();
  // A long list draws its first cards before the rest.
  await page.waitForFunction(
    (count) => document.querySelectorAll('.item-card').length === count,
    document.items.length,
  );
  // Covers load lazily: pass by every one of them once, then come back to the top.
  await page.evaluate(async () => {
    for (const image of Array.from(document.images)) {
      image.scrollIntoView();
      await new Promise((done) => requestAnimationFrame(done));
    }
    window.scrollTo(0, 0);
  });
  await page.waitForFunction(() => Array.from(document.images).every((image) => image.complete));
}

async function shoot(page, name, fullPage = false) {
  await page.waitForTimeout(350);
  await page.screenshot({ path: join(outDir, `${name}.png`), fullPage });
  console.log(`${name}.png`);
}

async function captureDialogs(page, prefix) {
  const card = page.locator('.item-card', { hasText: 'Dune' });
  await card.locator('.item-actions .btn').first().click();
  await page.locator('.item-form-panel').waitFor();
  await shoot(page, `${prefix}-editor`);
  await page.locator('.item-form-outline-btn').click();
  await page.locator('.tag-tree').waitFor();
  await shoot(page, `${prefix}-editor-tags`);
  await page.locator('.tag-manager-header button').click();
  await page.locator('.item-form-close').click();

  await page.locator('.item-card', { hasText: '日语 N2' }).locator('.progress-block .btn').click();
  await page.locator('.progress-chart').waitFor();
  await shoot(page, `${prefix}-progress`);
  await page.locator('.progress-header button').click();

  await page.locator('.filters-panel > .btn:first-of-type').click();
  await page.locator('.type-modal').waitFor();
  await shoot(page, `${prefix}-types`);
  await page.locator('.type-modal-header button').click();
}

// Selection mode with three cards chosen and the bulk bar at the window's foot, then leaves it.
async function captureSelection(page, prefix) {
  await page.locator('.select-mode-btn').click();
  const boxes = page.locator('.card-select');
  for (const index of [0, 1, 3]) await boxes.nth(index).check();
  await page.locator('.bulk-bar').waitFor();
  await page.evaluate(() => window.scrollTo(0, 0));
  await shoot(page, `${prefix}-selection`);
  await page.locator('.select-mode-btn').click();
}

// The search with its pinyin option on, finding 三体 by its author's initials, then both undone.
async function captureSearchPinyin(page, prefix) {
  await page.locator('.search-pinyin-toggle').check();
  await page.locator('input[type=search]').fill('lcx');
  await page.locator('.item-card', { hasText: '三体' }).waitFor();
  await page.evaluate(() => window.scrollTo(0, 0));
  await shoot(page, `${prefix}-search-pinyin`);
  await page.locator('input[type=search]').fill('');
  await page.locator('.search-pinyin-toggle').uncheck();
}

// The storage meter with the library at a tenth of the limit, nearly full and full, then the
// storage dialog over the full library.
async function captureStorage(page, prefix) {
  for (const share of storageShares) {
    await page.evaluate(fillWithNotes, { key: libraryKey, share, unitCost: 1 });
    await reloadToMeter(page);
    await shoot(page, `${prefix}-storage-${Math.round(share * 100)}`);
    if (share < 1) {
      await page.evaluate(dropFiller, libraryKey);
      await reloadToMeter(page);
    }
  }
  await page.locator('.storage-meter-open').click();
  await page.locator('.storage-dialog').waitFor();
  await shoot(page, `${prefix}-storage-dialog`);
}

async function reloadToMeter(page) {
  await page.reload();
  await page.locator('.storage-meter').waitFor();
  await page.evaluate(() => window.scrollTo(0, 0));
}

// A compact cover made from a detailed picture, at device pixel ratio 2: in the editor's preview,
// then on its card among the seeded ones.
async function captureCompactCover(browser, baseURL, document, width) {
  const context = await browser.newContext({
    baseURL,
    viewport: { width, height },
    deviceScaleFactor: 2,
  });
  const page = await context.newPage();
  await seed(page, document, 'en');
  await page.evaluate(() => localStorage.setItem('curiotheque_compact_covers', 'on'));
  await page.getByRole('button', { name: 'Add Item' }).click();
  await page.locator('.item-form-panel input[type=text]').first().fill('Harbour Lights');
  await page.evaluate(chooseDrawnCover, bookCover('HARBOUR'));
  await page.locator('.image-upload-room').waitFor({ timeout: 30_000 });
  await shoot(page, `en-${width}-compact-cover-editor-2x`);
  await page.locator('.item-form-btn-primary').click();
  await page.locator('.item-form-panel').waitFor({ state: 'detached' });
  await page.locator('.item-card', { hasText: 'Harbour Lights' }).scrollIntoViewIfNeeded();
  await shoot(page, `en-${width}-compact-cover-card-2x`);
  await context.close();
}

async function main() {
  await mkdir(outDir, { recursive: true });
  const { module: covers } = await runnerImport(join(pageDir, 'images/defaultCover.ts'), {
    root: pageDir,
    configFile: false,
    logLevel: 'error',
  });
  const document = livedInLibrary(covers.makeDefaultCover);
  const server = await preview({
    root: pageDir,
    logLevel: 'error',
    build: { outDir: distDir },
    preview: { host: '127.0.0.1', port: 0 },
  });
  const browser = await launchChromium();
  try {
    for (const language of ['zh', 'en']) {
      for (const width of [...new Set([...widths, ...storageWidths, ...selectionWidths])]) {
        const context = await browser.newContext({
          baseURL: server.resolvedUrls.local[0],
          viewport: { width, height },
        });
        const page = await context.newPage();
        await seed(page, document, language);
        const prefix = `${language}-${width}`;
        await shoot(page, `${prefix}-list`, true);
        await captureDialogs(page, prefix);
        if (selectionWidths.includes(width)) await captureSelection(page, prefix);
        if (selectionWidths.includes(width)) await captureSearchPinyin(page, prefix);
        if (storageWidths.includes(width)) await captureStorage(page, prefix);
        await context.close();
      }
    }
    for (const width of compactCoverWidths) {
      await captureCompactCover(browser, server.resolvedUrls.local[0], document, width);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
