// Reads the figures of bench/run (one JSON object a line) from stdin and prints them as a table.
import { text } from 'node:stream/consumers';
import { tableLines } from './textTable.mjs';

const figures = (await text(process.stdin))
  .split('\n')
  .filter(Boolean)
  .map((line) => JSON.parse(line));

const amount = (value, unit) => `${value < 10 ? value.toFixed(2) : Math.round(value)} ${unit}`;
const goal = (target, atLeast) => {
  if (typeof target === 'number') return `≤ ${target}`;
  return typeof atLeast === 'number' ? `≥ ${atLeast}` : '';
};
const rows = figures.map(({ figure, value, unit, reference, referenceNote, target, atLeast }) => {
  const known = typeof reference === 'number' && reference > 0;
  return [
    figure,
    amount(value, unit),
    known ? `${amount(reference, unit)} (${referenceNote})` : '-',
    known ? (value / reference).toFixed(2) : '-',
    goal(target, atLeast),
  ];
});

const header = ['figure', 'value', 'reference', 'ratio', 'target ratio'];
for (const line of tableLines([header, ...rows])) console.log(line.trimEnd());
