// The item list at 500 to 5,000 items, in the app (test variant, under Xvfb) beside headless
// Chromium, so that growth shows: from exec to the first card and to the first screenful of cards,
// from the search field emptied to the first screenful and to the whole list painted, typing in the
// search field, scrolling, and idle memory.
// Usage: node sizes.mjs <build folder> <page folder>
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { openSandbox } from '../../tests/lib/app.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';
import { cardsWatched, watchCards } from './cardWatch.mjs';
import { inChromium, inSandboxedApp, openSeeded } from './engines.mjs';
import { median, percentile, printFigure } from './figures.mjs';
import { listLaunches } from './listLaunches.mjs';
import { scrollPass } from './scrollFrames.mjs';
import { setSearchText } from './searchField.mjs';
import { serveFolder } from './staticServer.mjs';
import { tableLines } from './textTable.mjs';
import { typeBursts } from './typingBursts.mjs';

const sizes = [500, 1000, 2000, 5000];
// Few repetitions keep the whole benchmark within minutes; figures are their medians.
const runs = 3;
const noMatch = 'zzzz';
// The last three keys each narrow the seeded list ("Item 1" … "Item 5000").
const word = 'em 199';
const keyGapMs = 120;
const scrollStepPx = 200;
const scrollFrames = 160;
const screenfulBudgetMs = 100;
const echoBudgetMs = 50;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));
const automationBinary = join(buildFolder, 'host/app/curiotheque-automation');
process.env.CURIOTHEQUE_REQUEST_CLOSE = join(buildFolder, 'host/app/curiotheque_close_window');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// From a search that shows no card back to the empty field, to the first screenful and to the
// whole list painted.
async function emptyField(engine, count) {
  await engine.run(setSearchText, noMatch);
  const deadline = Date.now() + 60_000;
  while (!(await engine.run(() => document.querySelector('.empty-box') !== null))) {
    if (Date.now() > deadline) throw new Error(`"${noMatch}" still shows cards after a minute`);
    await sleep(100);
  }
  // Lets the engine tidy up after the cards it dropped before the next ones come.
  await sleep(300);
  await engine.run(watchCards, count);
  const emptied = await engine.run(setSearchText, '');
  const watch = await engine.run(cardsWatched);
  return { screenful: watch.screenful - emptied, whole: watch.whole - emptied };
}

async function scrollFrameP95(engine) {
  const options = { stepPx: scrollStepPx, maxFrames: scrollFrames };
  // One pass first, not counted: the column flow is laid out once.
  await scrollPass(engine, options);
  return percentile(await scrollPass(engine, options), 0.95);
}

async function measureList(engine, count) {
  await openSeeded(engine, manyItemsLibraryText(count), count);
  const emptied = [];
  // One first, not counted: the first render of a kind warms the engine up.
  for (let run = -1; run < runs; run += 1) {
    const times = await emptyField(engine, count);
    if (run >= 0) emptied.push(times);
  }
  const typing = await typeBursts(engine, { word, keyGapMs, bursts: runs, cards: count });
  const figures = {
    emptiedScreenful: median(emptied.map((times) => times.screenful)),
    emptiedWhole: median(emptied.map((times) => times.whole)),
    echoP95: typing.echoP95,
    settle: typing.settle,
    scrollP95: await scrollFrameP95(engine),
  };
  console.error(`${engine.name}, ${count} items: ${JSON.stringify({ emptied, typing, figures })}`);
  return figures;
}

const rows = [
  ['exec → first card', 'firstCard', 'ms'],
  ['exec → first screenful', 'screenful', 'ms'],
  ['exec → whole list', 'whole', 'ms'],
  ['field emptied → first screenful painted', 'emptiedScreenful', 'ms'],
  ['field emptied → whole list painted', 'emptiedWhole', 'ms'],
  ['typed character painted, p95', 'echoP95', 'ms'],
  ['last key → list settled', 'settle', 'ms'],
  ['scroll frame, p95', 'scrollP95', 'ms'],
  ['idle PSS, process tree', 'pss', 'MiB'],
];

function printTable(figures) {
  const amount = (value, unit) =>
    unit === 'MiB' ? `${(value / 1024).toFixed(0)} MiB` : `${value.toFixed(0)} ms`;
  const header = ['', ...sizes.flatMap((count) => [`${count} app`, `${count} Chromium`])];
  const lines = rows.map(([label, key, unit]) => [
    label,
    ...sizes.flatMap((count) =>
      ['app', 'chromium'].map((engine) => amount(figures[count][engine][key], unit)),
    ),
  ]);
  console.log(`\nMedians of ${runs} runs\n`);
  for (const line of tableLines([header, ...lines])) console.log(line);
  console.log('');
}

function printTargets(figures) {
  const count = sizes.at(-1);
  const { app, chromium } = figures[count];
  const against = (label, key, { unit = 'ms', scale = 1, budget, target }) =>
    printFigure({
      figure: `sizes: ${label}, ${count} items, app`,
      value: app[key] / scale,
      unit,
      reference: budget ?? chromium[key] / scale,
      referenceNote: budget === undefined ? 'Chromium' : 'budget',
      target,
    });
  against('field emptied → first screenful painted', 'emptiedScreenful', {
    budget: screenfulBudgetMs,
    target: 1,
  });
  against('field emptied → whole list painted', 'emptiedWhole', { target: 1 });
  against('exec → first card', 'firstCard', { target: 0.75 });
  against('typed character painted, p95', 'echoP95', { budget: echoBudgetMs, target: 1 });
  against('last key → list settled', 'settle', { target: 1.2 });
  against('idle PSS', 'pss', { unit: 'MiB', scale: 1024, target: 0.75 });
}

const sandbox = await openSandbox();
const profile = await mkdtemp(join(tmpdir(), 'curiotheque-bench-chromium-'));
const server = await serveFolder(join(pageFolder, 'dist'));
try {
  const figures = {};
  for (const count of sizes) {
    const measure = (engine) => measureList(engine, count);
    const chromium = await inChromium(pageFolder, measure);
    const app = await inSandboxedApp(sandbox, buildFolder, measure, { scriptTimeoutMs: 120_000 });
    const started = await listLaunches(
      { sandbox, binary: automationBinary, profile, url: server.url },
      count,
      runs,
    );
    figures[count] = {
      app: { ...app, ...started.app },
      chromium: { ...chromium, ...started.chromium },
    };
  }
  printTable(figures);
  printTargets(figures);
} finally {
  await server.close();
  await sandbox.dispose();
  await rm(profile, { recursive: true, force: true });
}
