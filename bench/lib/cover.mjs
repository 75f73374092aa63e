// Large pictures through the item editor's cover field, in headless Chromium and in the app.
// Usage: node cover.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium } from './engines.mjs';
import { median, printFigure } from './figures.mjs';
import { chooseCover, makePicture, openEditor, photoPicture } from './coverPicture.mjs';

const runs = 5;
const photoBudgetMs = 1000;
const pictures = [
  photoPicture,
  { name: '6000×4000 noise', kind: 'noise', width: 6000, height: 4000 },
];
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

async function measureEngine(engine) {
  await engine.reload();
  await engine.run(openEditor);
  const results = {};
  for (const picture of pictures) {
    const inputBytes = await engine.run(makePicture, picture);
    const samples = [];
    for (let run = 0; run < runs; run += 1) {
      samples.push(await engine.run(chooseCover));
    }
    console.error(`${engine.name}, ${picture.name}: ${JSON.stringify(samples)}`);
    const last = samples.at(-1);
    results[picture.kind] = { inputBytes, ...last, ms: median(samples.map((sample) => sample.ms)) };
  }
  return results;
}

function printResults(chromiumFigures, appFigures) {
  console.log(`\nMedians of ${runs} runs\n`);
  for (const [name, figures] of [
    ['headless Chromium', chromiumFigures],
    ['app (test variant, Xvfb)', appFigures],
  ]) {
    console.log(name);
    for (const picture of pictures) {
      const result = figures[picture.kind];
      console.log(
        `  ${picture.name} (${result.inputBytes} bytes of JPEG in): ${result.ms.toFixed(0)} ms, ` +
          `${result.toBlob} encodings, ${result.toDataURL} toDataURL calls, ` +
          `${result.bytes} bytes of ${result.mediaType} out; "${result.line}"`,
      );
    }
  }
  console.log('');
  for (const picture of pictures) {
    const chromiumMs = chromiumFigures[picture.kind].ms;
    printFigure({
      figure: `cover ${picture.name}, Chromium`,
      value: chromiumMs,
      unit: 'ms',
      ...(picture.kind === 'photo'
        ? { reference: photoBudgetMs, referenceNote: 'budget', target: 1 }
        : {}),
    });
    printFigure({
      figure: `cover ${picture.name}, app`,
      value: appFigures[picture.kind].ms,
      unit: 'ms',
      reference: chromiumMs,
      referenceNote: 'Chromium',
    });
  }
}

printResults(
  await inChromium(pageFolder, measureEngine, { timeoutMs: 300_000 }),
  await inApp(buildFolder, measureEngine, { scriptTimeoutMs: 300_000 }),
);
