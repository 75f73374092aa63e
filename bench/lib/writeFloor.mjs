// The floor of any change to the stored library, measured in the page on the library as it is
// stored: one parse of its text, one serialisation, one write. Each write differs from the stored
// text, since WebKit's storage skips writing a value equal to the one it holds. One sample lasts a
// few milliseconds and WebKit's clock counts whole ones, so the floor is the median of several.
import { median } from './figures.mjs';

const samples = 5;

// Runs in the page.
function writeTimes({ key, count }) {
  const times = [];
  for (let run = 0; run < count; run += 1) {
    const text = localStorage.getItem(key);
    const started = performance.now();
    const library = JSON.parse(text);
    library.meta.benchRun = run;
    localStorage.setItem(key, JSON.stringify(library));
    times.push(performance.now() - started);
  }
  return times;
}

export async function writeFloor(engine, key) {
  return median(await engine.run(writeTimes, { key, count: samples }));
}
