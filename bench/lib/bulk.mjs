// Selection mode on a library of 2,000 items, in headless Chromium and in the app: Ctrl+A to every
// card's box checked and painted, and one type chosen in the bulk bar for all of them to the
// library stored and to every card painted with the new type, beside the floor of any write of
// that library in the same page. Then a library of 5,000 items, every other one of a second type:
// one type chosen for all, which changes the scattered half, and its undo, to the library stored
// again and the cards painted, beside the floor of that library.
// Usage: node bulk.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { median, printFigure } from './figures.mjs';
import { writeFloor } from './writeFloor.mjs';
import {
  installBulkClock,
  keepStored,
  storedAsKept,
  storedTypes,
  timeChange,
} from './bulkClock.mjs';
import { builtInTypes, libraryKey } from '../../tests/lib/library.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';

const count = 2000;
const undoCount = 5000;
const runs = 5;
const selectAllBudgetMs = 150;
// The 2,000 items all start as the first type, so each change moves all of them, back and forth.
const [firstType, secondType] = builtInTypes;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

// Every item of the first type, or with `alternate` every other one of the second.
function twoTypeLibraryText(size, alternate) {
  const library = JSON.parse(manyItemsLibraryText(size));
  library.items.forEach((item, index) => {
    item.type = alternate && index % 2 === 1 ? secondType : firstType;
  });
  return JSON.stringify(library);
}

// Lets the page finish whatever the last step left (the undo notice, the bar's busy state).
const rest = (engine) =>
  engine.run(() => new Promise((done) => setTimeout(() => requestAnimationFrame(done), 500)));

// Ctrl+A in selection mode with no card selected, to every box checked and painted.
async function selectAll(engine) {
  const before = await engine.run(() => window.benchBulk.selectAll.length);
  await engine.press('.select-mode-btn', 'Control+a');
  const deadline = Date.now() + 60_000;
  while ((await engine.run(() => window.benchBulk.selectAll.length)) === before) {
    if (Date.now() > deadline) throw new Error('Ctrl+A: not every box checked within a minute');
    await new Promise((done) => setTimeout(done, 50));
  }
  return engine.run(() => window.benchBulk.selectAll.at(-1));
}

// Opens a seeded library in selection mode, with the clock in the page.
async function openSelecting(engine, text, size) {
  await openSeeded(engine, text, size);
  await engine.run(installBulkClock, libraryKey);
  await engine.run(() => document.querySelector('.select-mode-btn').click());
  await rest(engine);
}

async function selectAllTimes(engine) {
  const samples = [];
  // One round first, not counted: the first render of a kind warms the engine up.
  for (let run = -1; run < runs; run += 1) {
    const time = await selectAll(engine);
    if (run >= 0) samples.push(time);
    await rest(engine);
    // The last round leaves every card selected for the type changes.
    if (run < runs - 1) {
      await engine.press('.select-mode-btn', 'Control+a');
      await rest(engine);
    }
  }
  return samples;
}

async function typeChangeTimes(engine) {
  const stored = [];
  const painted = [];
  for (let run = -1; run < runs; run += 1) {
    const type = run % 2 === 0 ? firstType : secondType;
    const times = await engine.run(timeChange, { type, expected: count });
    const types = await engine.run(storedTypes, libraryKey);
    if (types.length !== 1 || types[0] !== type) {
      throw new Error(`stored types ${types.join(', ')} after choosing ${type}`);
    }
    if (run >= 0) {
      stored.push(times.stored);
      painted.push(times.painted);
    }
    await rest(engine);
  }
  // After every change, not between them: the floor's own parsed copies would leave the collector
  // work that lands in the next change.
  return { stored, painted, floor: await writeFloor(engine, libraryKey) };
}

// Every card selected and the first type chosen for all, which changes the scattered half of
// the second type, then taken back with the undo notice; each round puts the library back
// exactly as it was stored.
async function undoTimes(engine) {
  await openSelecting(engine, twoTypeLibraryText(undoCount, true), undoCount);
  await selectAll(engine);
  await rest(engine);
  await engine.run(keepStored, libraryKey);
  const change = [];
  const stored = [];
  const painted = [];
  for (let run = -1; run < runs; run += 1) {
    const changed = await engine.run(timeChange, {
      type: firstType,
      expected: undoCount,
    });
    await rest(engine);
    const undone = await engine.run(timeChange, {
      type: secondType,
      expected: undoCount / 2,
      undo: true,
    });
    if (!(await engine.run(storedAsKept, libraryKey))) {
      throw new Error('the undo left the library other than it was stored before the change');
    }
    if (run >= 0) {
      change.push(changed.stored);
      stored.push(undone.stored);
      painted.push(undone.painted);
    }
    await rest(engine);
  }
  return {
    change,
    stored,
    painted,
    floor: await writeFloor(engine, libraryKey),
  };
}

async function measureEngine(engine) {
  await openSelecting(engine, twoTypeLibraryText(count, false), count);
  const selectAll = await selectAllTimes(engine);
  const change = await typeChangeTimes(engine);
  const undo = await undoTimes(engine);
  const figures = {
    selectAll: median(selectAll),
    stored: median(change.stored),
    painted: median(change.painted),
    floor: change.floor,
    scatteredStored: median(undo.change),
    undoStored: median(undo.stored),
    undoPainted: median(undo.painted),
    undoFloor: undo.floor,
  };
  console.error(`${engine.name}: ${JSON.stringify({ selectAll, ...change, undo })}`);
  return figures;
}

const chromium = await inChromium(pageFolder, measureEngine);
const app = await inApp(buildFolder, measureEngine);

const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`\nMedians of ${runs} runs, ${count} items`);
for (const [name, figures] of [
  ['headless Chromium', chromium],
  ['app (test variant, Xvfb)', app],
]) {
  console.log(
    `  ${name}: Ctrl+A → every box painted ${ms(figures.selectAll)}; ` +
      `type for all → stored ${ms(figures.stored)}, painted ${ms(figures.painted)}; ` +
      `floor ${ms(figures.floor)}`,
  );
}
console.log(`Medians of ${runs} runs, ${undoCount} items, every other one changed`);
for (const [name, figures] of [
  ['headless Chromium', chromium],
  ['app (test variant, Xvfb)', app],
]) {
  console.log(
    `  ${name}: type for all → stored ${ms(figures.scatteredStored)}; ` +
      `undo → stored ${ms(figures.undoStored)}, painted ${ms(figures.undoPainted)}; ` +
      `floor ${ms(figures.undoFloor)}`,
  );
}
console.log('');
printFigure({
  figure: `Ctrl+A → every box painted, ${count} items, Chromium`,
  value: chromium.selectAll,
  unit: 'ms',
});
printFigure({
  figure: `Ctrl+A → every box painted, ${count} items, app`,
  value: app.selectAll,
  unit: 'ms',
  reference: selectAllBudgetMs,
  referenceNote: 'budget',
  target: 1,
});
for (const [name, figures] of [
  ['Chromium', chromium],
  ['app', app],
]) {
  printFigure({
    figure: `type for ${count} selected → stored, ${name}`,
    value: figures.stored,
    unit: 'ms',
    reference: figures.floor,
    referenceNote: 'floor: parse + stringify + setItem',
    target: 2,
  });
}
printFigure({
  figure: `type for ${count} selected → painted, Chromium`,
  value: chromium.painted,
  unit: 'ms',
});
printFigure({
  figure: `type for ${count} selected → painted, app`,
  value: app.painted,
  unit: 'ms',
  reference: chromium.painted,
  referenceNote: 'Chromium',
  target: 1.5,
});
for (const [name, figures] of [
  ['Chromium', chromium],
  ['app', app],
]) {
  printFigure({
    figure: `undo of type for ${undoCount / 2} of ${undoCount} → stored, ${name}`,
    value: figures.undoStored,
    unit: 'ms',
    reference: figures.undoFloor,
    referenceNote: 'floor: parse + stringify + setItem',
    target: 2,
  });
}
