// Typing a word into the search field of a large library, in headless Chromium and in the app: how
// long each typed character takes to show, how many times the list changes for the word, and how
// long after the last key the list has settled; and how long the whole list takes to come back.
// Usage: node typing.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { printFigure } from './figures.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';
import { typeBursts } from './typingBursts.mjs';

const sizes = [1000, 2000];
// The last three keys each narrow the seeded list ("Item 1" … "Item 2000").
const word = 'em 199';
const keyGapMs = 120;
const bursts = 5;
const echoBudgetMs = 50;
const settleBudgetMs = 250;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

async function measureEngine(engine) {
  const figures = {};
  for (const count of sizes) {
    await openSeeded(engine, manyItemsLibraryText(count), count);
    figures[count] = await typeBursts(engine, { word, keyGapMs, bursts, cards: count });
    console.error(`${engine.name}, ${count} items: ${JSON.stringify(figures[count])}`);
  }
  return figures;
}

const chromium = await inChromium(pageFolder, measureEngine);
const app = await inApp(buildFolder, measureEngine);
console.log(`\n"${word}" typed ${bursts} times, a key every ${keyGapMs} ms`);
for (const [name, figures] of [
  ['headless Chromium', chromium],
  ['app (test variant, Xvfb)', app],
]) {
  for (const count of sizes) {
    const { echoP50, echoP95, updates, settle, longestKeyGap, widen } = figures[count];
    console.log(
      `  ${name}, ${count} items: key → character painted p50 ${echoP50.toFixed(1)} ms, ` +
        `p95 ${echoP95.toFixed(1)} ms; list changes per word ≤ ${updates} ` +
        `(longest gap between keys ${longestKeyGap.toFixed(0)} ms); ` +
        `last key → list settled ${settle.toFixed(1)} ms; ` +
        `field emptied → whole list painted ${widen.toFixed(0)} ms`,
    );
  }
}
console.log('');
const largest = sizes.at(-1);
printFigure({
  figure: `typing: key → character painted, p95, ${largest} items, app`,
  value: app[largest].echoP95,
  unit: 'ms',
  reference: echoBudgetMs,
  referenceNote: 'budget',
  target: 1,
});
printFigure({
  figure: `typing: list changes per ${word.length}-key word, ${largest} items, app`,
  value: app[largest].updates,
  unit: 'changes',
  reference: 1,
  referenceNote: 'budget',
  target: 1,
});
printFigure({
  figure: `typing: last key → list settled, ${sizes[0]} items, app`,
  value: app[sizes[0]].settle,
  unit: 'ms',
  reference: settleBudgetMs,
  referenceNote: 'budget',
  target: 1,
});
printFigure({
  figure: `typing: last key → list settled, ${largest} items, app`,
  value: app[largest].settle,
  unit: 'ms',
  reference: chromium[largest].settle,
  referenceNote: 'Chromium',
  target: 1.5,
});
