// Search keystrokes and store operations on seeded libraries, in headless Chromium and in the app.
// Usage: node list.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { median, printFigure } from './figures.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';
import { libraryKey } from '../../tests/lib/library.mjs';
import { bundlePageStore } from '../../tests/lib/pageStore.mjs';

const sizes = [500, 1000, 2000, 5000];
const paddedCharacters = 2_000_000;
const paddedItems = 2000;
const runs = 7;
const searchSize = 2000;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

// The same library with notes spread over its items until the stored text is about that long.
function paddedLibraryText(count, characters) {
  const library = JSON.parse(manyItemsLibraryText(count));
  const missing = characters - JSON.stringify(library).length;
  const perItem = Math.floor(missing / count) - '"notes":"",'.length;
  for (const item of library.items) item.notes = 'n'.repeat(perItem);
  return JSON.stringify(library);
}

// Runs in the page: from each keydown in the search field to the first frame painted after the
// list stopped changing (a task posted from requestAnimationFrame runs after that frame's paint).
function installSearchClock() {
  const results = [];
  window.benchSearchResults = results;
  let pending = null;
  const settle = (run) => {
    run.changed = false;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        if (run.changed) {
          settle(run);
          return;
        }
        results.push(performance.now() - run.start);
        pending = null;
      };
      channel.port2.postMessage(null);
    });
  };
  new MutationObserver(() => {
    if (!pending) return;
    pending.changed = true;
    if (!pending.settling) {
      pending.settling = true;
      settle(pending);
    }
  }).observe(document.querySelector('.items-section'), {
    childList: true,
    subtree: true,
    characterData: true,
  });
  document.addEventListener(
    'keydown',
    (event) => {
      if (!event.target.matches('input[type=search]')) return;
      const now = performance.now();
      const stamp = event.timeStamp;
      pending = { start: stamp > 0 && stamp <= now ? stamp : now, settling: false };
    },
    true,
  );
}

async function searchTimes(engine) {
  await engine.run(installSearchClock);
  const narrowing = [];
  const widening = [];
  // One pair first, not counted: the first render of a kind warms the engine up.
  for (let run = -1; run < runs; run += 1) {
    for (const [key, samples] of [
      ['1', narrowing],
      ['Backspace', widening],
    ]) {
      const before = await engine.run(() => window.benchSearchResults.length);
      await engine.press('input[type=search]', key);
      const deadline = Date.now() + 60_000;
      while ((await engine.run(() => window.benchSearchResults.length)) === before) {
        if (Date.now() > deadline) throw new Error(`no repaint after pressing ${key}`);
        await new Promise((done) => setTimeout(done, 20));
      }
      if (run >= 0) samples.push(await engine.run(() => window.benchSearchResults.at(-1)));
    }
  }
  return { narrowing, widening, all: [...narrowing, ...widening] };
}

// Runs in the page: each operation through the store's own functions, and the floor of the
// design: one parse, one serialisation and one write of the stored text.
async function storeTimes({ runCount, key }) {
  const { store } = window.curiothequeStore;
  const create = [];
  const update = [];
  const floor = [];
  for (let run = 0; run < runCount; run += 1) {
    let started = performance.now();
    const item = await store.createItem({ name: `Bench ${run}`, type: '书籍' });
    create.push(performance.now() - started);
    started = performance.now();
    await store.updateItem(item._id, { name: `Bench ${run} changed` });
    update.push(performance.now() - started);
    const text = localStorage.getItem(key);
    started = performance.now();
    localStorage.setItem(key, JSON.stringify(JSON.parse(text)));
    floor.push(performance.now() - started);
  }
  return { create, update, floor, characters: localStorage.getItem(key).length };
}

async function measureStore(engine, script, text, count) {
  await openSeeded(engine, text, count);
  await engine.run((code) => (0, eval)(code), script);
  const times = await engine.run(storeTimes, { runCount: runs, key: libraryKey });
  return {
    characters: times.characters,
    create: median(times.create),
    update: median(times.update),
    floor: median(times.floor),
  };
}

async function measureEngine(engine, script) {
  const search = {};
  const store = {};
  for (const count of sizes) {
    await openSeeded(engine, manyItemsLibraryText(count), count);
    const times = await searchTimes(engine);
    search[count] = {
      all: median(times.all),
      narrowing: median(times.narrowing),
      widening: median(times.widening),
    };
    store[count] = await measureStore(engine, script, manyItemsLibraryText(count), count);
    console.error(
      `${engine.name}, ${count} items: ${JSON.stringify([search[count], store[count]])}`,
    );
  }
  store.padded = await measureStore(
    engine,
    script,
    paddedLibraryText(paddedItems, paddedCharacters),
    paddedItems,
  );
  console.error(`${engine.name}, padded: ${JSON.stringify(store.padded)}`);
  return { search, store };
}

function printResults(chromiumFigures, appFigures) {
  const ms = (value) => `${value.toFixed(1)} ms`;
  console.log(`\nMedians of ${runs} runs (search: ${runs} narrowing and ${runs} widening keys)\n`);
  for (const [name, figures] of [
    ['headless Chromium', chromiumFigures],
    ['app (test variant, Xvfb)', appFigures],
  ]) {
    console.log(name);
    for (const count of sizes) {
      const search = figures.search[count];
      const store = figures.store[count];
      console.log(
        `  ${count} items (${store.characters} characters): keystroke → painted ${ms(search.all)} ` +
          `(narrowing ${ms(search.narrowing)}, widening ${ms(search.widening)}); ` +
          `createItem ${ms(store.create)}, updateItem ${ms(store.update)}, floor ${ms(store.floor)}`,
      );
    }
    const padded = figures.store.padded;
    console.log(
      `  ${paddedItems} items padded to ${padded.characters} characters: createItem ${ms(padded.create)}, ` +
        `updateItem ${ms(padded.update)}, floor ${ms(padded.floor)}`,
    );
  }
  console.log('');

  const chromiumSearch = chromiumFigures.search[searchSize].all;
  // The list follows the search field only once the field has rested, so no budget applies here:
  // bench/typing holds the typed character's echo to one.
  printFigure({
    figure: `search keystroke → painted, ${searchSize} items, Chromium`,
    value: chromiumSearch,
    unit: 'ms',
  });
  printFigure({
    figure: `search keystroke → painted, ${searchSize} items, app`,
    value: appFigures.search[searchSize].all,
    unit: 'ms',
    reference: chromiumSearch,
    referenceNote: 'Chromium',
  });
  for (const [name, figures] of [
    ['Chromium', chromiumFigures],
    ['app', appFigures],
  ]) {
    const padded = figures.store.padded;
    for (const operation of ['create', 'update']) {
      printFigure({
        figure: `${operation}Item, ${padded.characters} characters, ${name}`,
        value: padded[operation],
        unit: 'ms',
        reference: padded.floor,
        referenceNote: 'floor: parse + stringify + setItem',
        target: 2,
      });
    }
  }
}

const script = await bundlePageStore();
const chromiumFigures = await inChromium(pageFolder, (engine) => measureEngine(engine, script));
const appFigures = await inApp(buildFolder, (engine) => measureEngine(engine, script));
printResults(chromiumFigures, appFigures);
