// Selection mode on a library of 2,000 items, in headless Chromium and in the app: Ctrl+A to every
// card's box checked and painted, and one type chosen in the bulk bar for all of them to the
// library stored and to every card painted with the new type, beside the floor of any write of
// that library in the same page.
// Usage: node bulk.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { median, printFigure } from './figures.mjs';
import { writeFloor } from './writeFloor.mjs';
import { builtInTypes, libraryKey } from '../../tests/lib/library.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';

const count = 2000;
const runs = 5;
const selectAllBudgetMs = 150;
// Every item starts as the first type, so each change moves all of them, back and forth.
const [firstType, secondType] = builtInTypes;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

function oneTypeLibraryText() {
  const library = JSON.parse(manyItemsLibraryText(count));
  for (const item of library.items) item.type = firstType;
  return JSON.stringify(library);
}

// Runs in the page: keeps the times of Ctrl+A, from its keydown to the first frame painted with
// every card's box checked (a task posted from requestAnimationFrame runs after that frame's
// paint), and wraps the storage's writes so a change can tell when the library was written.
function installBulkClock(key) {
  const clock = { selectAll: [], written: null };
  window.benchBulk = clock;
  const write = Storage.prototype.setItem;
  Storage.prototype.setItem = function setItem(name, value) {
    write.call(this, name, value);
    if (name === key && clock.written) clock.written(performance.now());
  };
  document.addEventListener(
    'keydown',
    (event) => {
      if (!event.ctrlKey || event.key.toLowerCase() !== 'a') return;
      const checked = (boxes) => boxes.length > 0 && Array.from(boxes).every((box) => box.checked);
      // The same keys select none when all are selected; only selecting all is timed.
      if (checked(document.querySelectorAll('.card-select'))) return;
      const now = performance.now();
      const started = event.timeStamp > 0 && event.timeStamp <= now ? event.timeStamp : now;
      const look = () => {
        if (!checked(document.querySelectorAll('.card-select'))) {
          requestAnimationFrame(look);
          return;
        }
        const channel = new MessageChannel();
        channel.port1.onmessage = () => clock.selectAll.push(performance.now() - started);
        channel.port2.postMessage(null);
      };
      requestAnimationFrame(look);
    },
    true,
  );
}

// Runs in the page: chooses the type in the bulk bar as the select reports a user's choice, and
// times it to the library written and to the first frame painted with every card showing it.
function changeType(type) {
  const clock = window.benchBulk;
  const select = document.querySelector('.bulk-type');
  const label = Array.from(select.options).find((option) => option.value === type).textContent;
  const rows = () => document.querySelectorAll('.item-card .item-body > p:first-of-type');
  return new Promise((done, fail) => {
    let stored = null;
    const started = performance.now();
    clock.written = (at) => {
      clock.written = null;
      stored = at - started;
    };
    const look = () => {
      if (performance.now() - started > 30_000) {
        fail(new Error(`cards not showing ${type} within 30 s`));
        return;
      }
      const shown = Array.from(rows());
      if (stored === null || !shown.every((row) => row.textContent.endsWith(` ${label}`))) {
        requestAnimationFrame(look);
        return;
      }
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done({ stored, painted: performance.now() - started });
      channel.port2.postMessage(null);
    };
    select.value = type;
    select.dispatchEvent(new Event('change', { bubbles: true }));
    requestAnimationFrame(look);
  });
}

// Runs in the page: the types the stored library's items have.
function storedTypes(key) {
  return [...new Set(JSON.parse(localStorage.getItem(key)).items.map((item) => item.type))];
}

// Lets the page finish whatever the last step left (the undo notice, the bar's busy state).
const rest = (engine) =>
  engine.run(() => new Promise((done) => setTimeout(() => requestAnimationFrame(done), 500)));

async function selectAllTimes(engine) {
  const samples = [];
  // One round first, not counted: the first render of a kind warms the engine up.
  for (let run = -1; run < runs; run += 1) {
    const before = await engine.run(() => window.benchBulk.selectAll.length);
    await engine.press('.select-mode-btn', 'Control+a');
    const deadline = Date.now() + 60_000;
    while ((await engine.run(() => window.benchBulk.selectAll.length)) === before) {
      if (Date.now() > deadline) throw new Error('Ctrl+A: not every box checked within a minute');
      await new Promise((done) => setTimeout(done, 50));
    }
    if (run >= 0) samples.push(await engine.run(() => window.benchBulk.selectAll.at(-1)));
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
    const times = await engine.run(changeType, type);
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

async function measureEngine(engine) {
  await openSeeded(engine, oneTypeLibraryText(), count);
  await engine.run(installBulkClock, libraryKey);
  await engine.run(() => document.querySelector('.select-mode-btn').click());
  await rest(engine);
  const selectAll = await selectAllTimes(engine);
  const change = await typeChangeTimes(engine);
  const figures = {
    selectAll: median(selectAll),
    stored: median(change.stored),
    painted: median(change.painted),
    floor: change.floor,
  };
  console.error(`${engine.name}: ${JSON.stringify({ selectAll, ...change })}`);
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
