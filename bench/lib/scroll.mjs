// Scrolling a 1,000-item list from top to bottom, in headless Chromium and in the app: the time
// between painted frames, with the page as it is and with the header's backdrop blur left out, to
// show what the translucent sticky header costs on every step.
// Usage: node scroll.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { median, percentile, printFigure } from './figures.mjs';
import { scrollPass } from './scrollFrames.mjs';

const count = 1000;
const stepPx = 200;
const passes = 2;
const ratioTarget = 1.2;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

// Runs in the page: leaves out (or puts back) the header's blur of what scrolls beneath it.
function setHeaderBlur(on) {
  let style = document.getElementById('bench-no-blur');
  if (on) {
    style?.remove();
    return;
  }
  if (style) return;
  style = document.createElement('style');
  style.id = 'bench-no-blur';
  style.textContent =
    '.app-header { backdrop-filter: none !important; -webkit-backdrop-filter: none !important; }';
  document.head.append(style);
}

async function frameTimes(engine, blur) {
  await engine.run(setHeaderBlur, blur);
  // One pass first, not counted: covers decode and the column flow is laid out once.
  await scrollPass(engine, { stepPx });
  const frames = [];
  for (let pass = 0; pass < passes; pass += 1) {
    frames.push(...(await scrollPass(engine, { stepPx })));
  }
  return {
    p50: median(frames),
    p95: percentile(frames, 0.95),
    frames: frames.length,
  };
}

async function measureEngine(engine) {
  await openSeeded(engine, manyItemsLibraryText(count), count);
  const figures = {
    asIs: await frameTimes(engine, true),
    noBlur: await frameTimes(engine, false),
  };
  console.error(`${engine.name}: ${JSON.stringify(figures)}`);
  return figures;
}

const app = await inApp(buildFolder, measureEngine);
const chromium = await inChromium(pageFolder, measureEngine);
const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`\n${count} items scrolled top to bottom ${passes} times, ${stepPx} px a frame`);
for (const [name, figures] of [
  ['headless Chromium', chromium],
  ['app (test variant, Xvfb)', app],
]) {
  const { asIs, noBlur } = figures;
  console.log(
    `  ${name}: frame time p50 ${ms(asIs.p50)}, p95 ${ms(asIs.p95)} (${asIs.frames} frames); ` +
      `without the header's blur p50 ${ms(noBlur.p50)}, p95 ${ms(noBlur.p95)}`,
  );
}
console.log('');
for (const [name, figures] of [
  ['Chromium', chromium],
  ['app', app],
]) {
  printFigure({
    figure: `scroll ${count} items: frame time p50, ${name}`,
    value: figures.asIs.p50,
    unit: 'ms',
    reference: chromium.asIs.p50,
    referenceNote: 'Chromium',
  });
}
printFigure({
  figure: `scroll ${count} items: frame time p95, app`,
  value: app.asIs.p95,
  unit: 'ms',
  reference: chromium.asIs.p95,
  referenceNote: 'Chromium',
  target: ratioTarget,
});
printFigure({
  figure: `scroll ${count} items: frame time p95 without the header's blur, app`,
  value: app.noBlur.p95,
  unit: 'ms',
  reference: app.asIs.p95,
  referenceNote: 'app with the blur',
});
