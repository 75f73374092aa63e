import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { openSandbox, pageReadyScript } from '../lib/app.mjs';
import { builtInTypes, libraryKey } from '../lib/library.mjs';
import {
  cardColumns,
  cardNamesOnceComplete,
  chooseAndLook,
  footerGap,
  searchAndLook,
} from '../lib/longList.mjs';
import { manyItemsLibraryText } from '../lib/manyItemsLibrary.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

const stamp = '2026-01-02T03:04:05.000Z';
// Every other card is taller: it has a brand, a price and a progress bar.
const library = (count) =>
  JSON.stringify({
    counters: { item: count, tag: 0 },
    items: Array.from({ length: count }, (_, index) => ({
      _id: index + 1,
      name: `Item ${index + 1}`,
      type: '书籍',
      ...(index % 2 === 1 ? { brand: 'Brand', price: 3, progress: 30 } : {}),
      tags: [],
      progressHistory: [],
      createdAt: stamp,
      updatedAt: stamp,
    })),
    tags: [],
    types: ['书籍'],
    meta: { defaultsSeeded: true },
  });

const cardBoxes = `return [...document.querySelectorAll('.item-card')].map((card) => {
  const box = card.getBoundingClientRect();
  return { left: Math.round(box.left), top: Math.round(box.top + scrollY) };
});`;

test(
  'cards of different heights spread over both columns, each column starting at the same line',
  { timeout: 120_000 },
  async () => {
    const app = await sandbox.startApp();
    for (const count of [2, 5, 9]) {
      await app.session.execute(
        `localStorage.setItem('${libraryKey}', arguments[0])`,
        library(count),
      );
      await app.session.execute('location.reload()');
      await app.session.waitFor(
        `${pageReadyScript.replace('return ', 'return (')}) && document.querySelectorAll('.item-card').length === ${count}`,
        { what: `${count} cards` },
      );
      const boxes = await app.session.execute(cardBoxes);
      const columns = [...new Set(boxes.map((box) => box.left))];
      assert.equal(columns.length, 2, `${count} cards in two columns: ${JSON.stringify(boxes)}`);
      const tops = columns.map((left) =>
        Math.min(...boxes.filter((box) => box.left === left).map((box) => box.top)),
      );
      assert.equal(tops[0], tops[1], `${count} cards: both columns start together`);
    }
    await app.stop();
  },
);

// The names on the cards once all `count` of them are drawn.
const completeNames = (app, count) =>
  app.session.waitFor(`return (${cardNamesOnceComplete})(${count})`, {
    timeoutMs: 90_000,
    what: `all ${count} cards`,
  });

// At 800 × 600 up to 60 cards come in the first frame; more come in two steps, the first cards in a
// box no taller than they are, so the footer moves no further than the cards' own growth.
test(
  'a list brought back from an empty search comes whole or its first cards first, the footer right after them',
  { timeout: 300_000 },
  async () => {
    const app = await sandbox.startApp();
    for (const [count, whole] of [
      [60, true],
      [1000, false],
    ]) {
      await reopenWith(app.session, manyItemsLibraryText(count), 'en');
      await completeNames(app, count);
      const wholeGap = await app.session.evaluate(footerGap);
      await app.session.evaluate(searchAndLook, 'no such item');
      await app.session.waitFor(`return document.querySelector('.empty-box') !== null`, {
        timeoutMs: 60_000,
        what: 'the empty list',
      });
      const emptied = await app.session.evaluate(searchAndLook, '');
      const first = emptied.columns.length;
      assert.ok(whole ? first === count : first < count, `${first} of ${count} cards at first`);
      assert.ok(
        Math.abs(emptied.footerGap - wholeGap) <= 2,
        `${count} items: footer ${emptied.footerGap} px below the first cards, ${wholeGap} px below all`,
      );
      await completeNames(app, count);
      assert.deepEqual((await app.session.evaluate(cardColumns)).slice(0, first), emptied.columns);
    }
    await app.stop();
  },
);

test(
  'the type filter moved between two large types that share no item shows the first cards first',
  { timeout: 300_000 },
  async () => {
    const app = await sandbox.startApp();
    const count = 1000;
    const perType = count / builtInTypes.length;
    const names = (typeIndex) =>
      Array.from(
        { length: perType },
        (_, index) => `Item ${index * builtInTypes.length + typeIndex + 1}`,
      );
    await reopenWith(app.session, manyItemsLibraryText(count), 'en');
    await completeNames(app, count);
    await app.session.evaluate(chooseAndLook, ['Type', builtInTypes[0]]);
    assert.deepEqual(await completeNames(app, perType), names(0));
    const switched = await app.session.evaluate(chooseAndLook, ['Type', builtInTypes[1]]);
    assert.ok(
      switched.length > 0 && switched.length < perType,
      `${switched.length} cards at first`,
    );
    assert.deepEqual(switched, names(1).slice(0, switched.length));
    assert.deepEqual(await completeNames(app, perType), names(1));
    await app.stop();
  },
);
