// CSV import timing and the storage limit of an import, in headless Chromium.
// Usage: node import.mjs <page folder>
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';
import { median, printFigure } from './figures.mjs';
import { serveFolder } from './staticServer.mjs';
import { launchChromium } from '../../tests/lib/chromium.mjs';

const pageFolder = resolve(process.argv[2]);
const require = createRequire(join(pageFolder, 'package.json'));
const ts = require('typescript');

const rowCounts = [1000, 5000, 10000];
const runs = 5;
// Budgets: parsing 10,000 rows, and importing 5,000 rows end to end.
const parseBudget = { rows: 10000, ms: 150 };
const importBudget = { rows: 5000, ms: 1000 };
const paddedRowBytes = 1000;

// The CSV parser has no imports, so it runs in the page as it is, without the app around it.
async function parserScript() {
  const source = await readFile(join(pageFolder, 'io/csv.ts'), 'utf8');
  const { outputText } = ts.transpileModule(source, {
    compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022 },
  });
  return `${outputText.replace(/^export /gm, '')}\nwindow.benchParseCsvRows = parseCsvRows;`;
}

// Runs in the page: builds the CSV text of a number of rows.
function csvText([count, notesLength]) {
  const lines = ['名称,类型,品牌,价格,进度,标签,备注'];
  const notes = 'n'.repeat(notesLength);
  for (let row = 1; row <= count; row += 1) {
    lines.push(
      `"Item ${row}, boxed",书籍,Brand ${row % 17},${row % 500}.5,${row % 101},a|b|c${row % 9},${notes}`,
    );
  }
  return lines.join('\n');
}

// Runs in the page: chooses the CSV in the import control and resolves when its alert or its
// error card appears, with the elapsed milliseconds.
function importInPage(text) {
  return new Promise((resolvePromise) => {
    const started = performance.now();
    let settled = false;
    const finish = (outcome) => {
      if (settled) return;
      settled = true;
      resolvePromise({ ms: performance.now() - started, outcome, bytes: file.size });
    };
    window.alert = (message) => finish(`alert: ${message.replace('\n', ' / ')}`);
    const observer = new MutationObserver(() => {
      const card = document.querySelector('.status-card.status-error');
      if (card) {
        observer.disconnect();
        const label = card.querySelector('strong')?.textContent ?? '';
        const retry = card.querySelector('button')?.textContent ?? '';
        finish(`error: ${card.textContent.replace(label, '').replace(retry, '').trim()}`);
      }
    });
    observer.observe(document.body, { childList: true, subtree: true });
    const file = new File([text], 'bench.csv');
    const transfer = new DataTransfer();
    transfer.items.add(file);
    const input = document.querySelector('.import-btn input[type=file]');
    input.files = transfer.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

async function emptyLibrary(page, url) {
  await page.goto(url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForSelector('.status-card', { state: 'detached' });
}

async function timeImports(page, url, parser) {
  for (const count of rowCounts) {
    const parseTimes = [];
    const importTimes = [];
    let bytes = 0;
    for (let run = 0; run < runs; run += 1) {
      await emptyLibrary(page, url);
      await page.addScriptTag({ content: parser });
      parseTimes.push(
        await page.evaluate(
          ([source, args]) => {
            const text = new Function(`return (${source})`)()(args);
            const started = performance.now();
            window.benchParseCsvRows(text);
            return performance.now() - started;
          },
          [csvText.toString(), [count, 0]],
        ),
      );
      const text = await page.evaluate(
        ([source, args]) => new Function(`return (${source})`)()(args),
        [csvText.toString(), [count, 0]],
      );
      const result = await page.evaluate(importInPage, text);
      if (!result.outcome.startsWith('alert')) throw new Error(result.outcome);
      importTimes.push(result.ms);
      bytes = result.bytes;
    }
    console.log(
      `${count} rows (${bytes} bytes): parse ${median(parseTimes).toFixed(1)} ms, ` +
        `import end to end ${median(importTimes).toFixed(1)} ms (median of ${runs})`,
    );
    if (count === parseBudget.rows) {
      printFigure({
        figure: `CSV parse, ${count} rows, Chromium`,
        value: median(parseTimes),
        unit: 'ms',
        reference: parseBudget.ms,
        referenceNote: 'budget',
        target: 1,
      });
    }
    if (count === importBudget.rows) {
      printFigure({
        figure: `CSV import end to end, ${count} rows, Chromium`,
        value: median(importTimes),
        unit: 'ms',
        reference: importBudget.ms,
        referenceNote: 'budget',
        target: 1,
      });
    }
  }
}

// Imports ever larger files of padded rows into an empty library until the write is refused.
async function findStorageLimit(page, url) {
  let stored = 0;
  let refusal = 'nothing refused up to 8,000 rows';
  let low = 1;
  let high = 8000;
  while (low <= high) {
    const count = Math.floor((low + high) / 2);
    await emptyLibrary(page, url);
    const text = await page.evaluate(
      ([source, args]) => new Function(`return (${source})`)()(args),
      [csvText.toString(), [count, paddedRowBytes]],
    );
    const result = await page.evaluate(importInPage, text);
    if (result.outcome.startsWith('alert')) {
      stored = Math.max(stored, count);
      low = count + 1;
    } else {
      refusal = result.outcome;
      high = count - 1;
    }
  }
  await emptyLibrary(page, url);
  const sizes = await page.evaluate(
    ([source, rows]) => {
      const build = new Function(`return (${source})`)();
      return rows.map((args) => new Blob([build(args)]).size);
    },
    [
      csvText.toString(),
      [
        [stored, paddedRowBytes],
        [stored + 1, paddedRowBytes],
      ],
    ],
  );
  console.log(
    `storage limit: ${stored} padded rows (${sizes[0]} bytes of CSV) stored; ` +
      `${stored + 1} rows (${sizes[1]} bytes) refused with "${refusal}"`,
  );
}

const server = await serveFolder(join(pageFolder, 'dist'));
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  console.log(`Chromium ${browser.version()}`);
  await timeImports(page, server.url, await parserScript());
  await findStorageLimit(page, server.url);
} finally {
  await browser.close();
  await server.close();
}
