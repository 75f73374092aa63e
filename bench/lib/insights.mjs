// The insights dialog over a library of 5,000 items, in headless Chromium and in the app: from the
// button's click to the first frame painted with the dialog, first opening and later ones.
// Usage: node insights.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { median, printFigure } from './figures.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';

const count = 5000;
const runs = 5;
const openBudgetMs = 200;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

// Runs in the page: opens the dialog and resolves after the first frame painted with it (a task
// posted from requestAnimationFrame runs after that frame's paint), then closes it again.
function openAndClose() {
  return new Promise((done) => {
    const started = performance.now();
    document.querySelector('.insights-btn').click();
    const look = () => {
      if (document.querySelector('.insights-summary') === null) {
        requestAnimationFrame(look);
        return;
      }
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        const elapsed = performance.now() - started;
        document.querySelector('[role="dialog"] [data-shortcut="close"]').click();
        setTimeout(() => requestAnimationFrame(() => done(elapsed)), 300);
      };
      channel.port2.postMessage(null);
    };
    requestAnimationFrame(look);
  });
}

async function measureEngine(engine) {
  await openSeeded(engine, manyItemsLibraryText(count), count);
  const first = await engine.run(openAndClose);
  const later = [];
  for (let run = 0; run < runs; run += 1) later.push(await engine.run(openAndClose));
  console.error(`${engine.name}: ${JSON.stringify({ first, later })}`);
  return { first, later: median(later) };
}

const chromium = await inChromium(pageFolder, measureEngine);
const app = await inApp(buildFolder, measureEngine);

console.log(`\nInsights over ${count} items: first opening, then the median of ${runs}`);
for (const [name, figures] of [
  ['Chromium', chromium],
  ['app', app],
]) {
  printFigure({
    figure: `insights first open → painted, ${count} items, ${name}`,
    value: figures.first,
    unit: 'ms',
  });
  printFigure({
    figure: `insights open → painted, ${count} items, ${name}`,
    value: figures.later,
    unit: 'ms',
    reference: openBudgetMs,
    referenceNote: 'budget',
    target: 1,
  });
}
