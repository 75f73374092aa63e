// The search's pinyin option: typing a word into the search field with the option off and on, in
// libraries of 2,000 and 5,000 items whose authors and tags are Chinese, in headless Chromium and
// in the app; and, with 5,000 items, how long the option takes from its first click to the first
// card it finds by pinyin (its dictionaries loaded and every item's keys made).
// Usage: node pinyinTyping.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium, openSeeded } from './engines.mjs';
import { printFigure } from './figures.mjs';
import { setSearchText } from './searchField.mjs';
import { typeBursts } from './typingBursts.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';

const sizes = [2000, 5000];
const word = 'em 199';
const keyGapMs = 120;
const bursts = 5;
// Found by the authors' initials alone (刘慈欣), so nothing shows until the option is ready.
const pinyinQuery = 'lcx';
const authors = ['刘慈欣', '曹雪芹', '余华', '黄仁宇', '阿西莫夫', '钱锺书', '张爱玲'];
const tags = ['科幻', '经典', '旅行', '数码', '收藏'].map((name, index) => ({
  _id: index + 1,
  name,
}));
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

function chineseLibraryText(count) {
  const library = JSON.parse(manyItemsLibraryText(count));
  library.items.forEach((item, index) => {
    item.author = authors[index % authors.length];
    item.tags = [tags[index % tags.length]];
  });
  return JSON.stringify(library);
}

// Runs in the page.
function storeOption(on) {
  if (on) localStorage.setItem('curiotheque_search_pinyin', 'on');
  else localStorage.removeItem('curiotheque_search_pinyin');
}

async function cardsShown(engine, wanted) {
  const deadline = Date.now() + 60_000;
  for (;;) {
    const cards = await engine.run(() => document.querySelectorAll('.item-card').length);
    if (wanted(cards)) return;
    if (Date.now() > deadline) throw new Error(`${cards} cards shown`);
    await new Promise((done) => setTimeout(done, 50));
  }
}

// Runs in the page: clicks the option and times the first card painted after it.
function timeFirstTurnOn() {
  const section = document.querySelector('.items-section');
  const started = performance.now();
  return new Promise((done) => {
    new MutationObserver((_, observer) => {
      if (section.querySelector('.item-card') === null) return;
      observer.disconnect();
      requestAnimationFrame(() => setTimeout(() => done(performance.now() - started)));
    }).observe(section, { childList: true, subtree: true });
    document.querySelector('.search-pinyin-toggle').click();
  });
}

async function firstTurnOn(engine, count) {
  await engine.run(storeOption, false);
  await openSeeded(engine, chineseLibraryText(count), count);
  await engine.run(setSearchText, pinyinQuery);
  await cardsShown(engine, (cards) => cards === 0);
  const ready = await engine.run(timeFirstTurnOn);
  await engine.run(storeOption, false);
  return ready;
}

async function measureEngine(engine) {
  const figures = { ready: await firstTurnOn(engine, sizes.at(-1)) };
  console.error(`${engine.name}: first turned on → first card ${figures.ready.toFixed(0)} ms`);
  for (const on of [false, true]) {
    for (const count of sizes) {
      await engine.run(storeOption, on);
      await openSeeded(engine, chineseLibraryText(count), count);
      if (on) {
        // The dictionaries load at start when the option is on: wait for them before timing keys.
        await engine.run(setSearchText, pinyinQuery);
        await cardsShown(engine, (cards) => cards > 0);
        await engine.run(setSearchText, '');
        await cardsShown(engine, (cards) => cards === count);
      }
      const typed = await typeBursts(engine, { word, keyGapMs, bursts, cards: count });
      figures[`${on ? 'on' : 'off'} ${count}`] = typed;
      console.error(
        `${engine.name}, option ${on ? 'on' : 'off'}, ${count}: ${JSON.stringify(typed)}`,
      );
    }
  }
  await engine.run(storeOption, false);
  return figures;
}

const chromium = await inChromium(pageFolder, measureEngine);
const app = await inApp(buildFolder, measureEngine);
console.log(`\n"${word}" typed ${bursts} times, a key every ${keyGapMs} ms`);
for (const [name, figures] of [
  ['headless Chromium', chromium],
  ['app (test variant, Xvfb)', app],
]) {
  console.log(
    `  ${name}: option first turned on, ${sizes.at(-1)} items → first card found by pinyin ${figures.ready.toFixed(0)} ms`,
  );
  for (const count of sizes) {
    for (const state of ['off', 'on']) {
      const { echoP95, updates, settle } = figures[`${state} ${count}`];
      console.log(
        `  ${name}, ${count} items, option ${state}: key → character painted p95 ` +
          `${echoP95.toFixed(1)} ms; list changes per word ≤ ${updates}; ` +
          `last key → list settled ${settle.toFixed(1)} ms`,
      );
    }
  }
}
console.log('');
for (const count of sizes) {
  printFigure({
    figure: `pinyin search on: key → character painted, p95, ${count} items, app`,
    value: app[`on ${count}`].echoP95,
    unit: 'ms',
    reference: 50,
    referenceNote: 'budget',
    target: 1,
  });
  printFigure({
    figure: `pinyin search on: list changes per ${word.length}-key word, ${count} items, app`,
    value: app[`on ${count}`].updates,
    unit: 'changes',
    reference: 1,
    referenceNote: 'budget',
    target: 1,
  });
  printFigure({
    figure: `pinyin search on: last key → list settled, ${count} items, app`,
    value: app[`on ${count}`].settle,
    unit: 'ms',
    reference: app[`off ${count}`].settle,
    referenceNote: 'option off',
    target: 1.2,
  });
}
printFigure({
  figure: `pinyin search: first turned on → first card found, ${sizes.at(-1)} items, app`,
  value: app.ready,
  unit: 'ms',
  reference: 500,
  referenceNote: 'budget',
  target: 1,
});
