import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { openSandbox, pageReadyScript } from '../lib/app.mjs';
import { libraryKey } from '../lib/library.mjs';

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
