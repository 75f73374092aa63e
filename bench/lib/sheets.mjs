// The spreadsheet import of 5,000 rows, CSV and workbook, in headless Chromium and in the app:
// file chosen → preview shown, and confirm → library written and its item count shown, against
// the floor of any write of that library in the same page (one parse, one stringify, one write).
// Then a file of 3,000 columns: chosen → its mapping shown, and every column's select drawn, and
// what the memory of column choices holds once one of them is changed and the import stored.
// Usage: node sheets.mjs <build folder> <page folder>
import { resolve } from 'node:path';
import { inApp, inChromium } from './engines.mjs';
import { median, mediansOf, printFigure } from './figures.mjs';
import { sheetColumns, sheetCsv, sheetWorkbook } from './sheetFiles.mjs';
import { writeFloor } from './writeFloor.mjs';
import { libraryKey } from '../../tests/lib/library.mjs';
import { wideColumns, wideCsv } from '../../tests/lib/wideSheet.mjs';

const rowCount = 5000;
const runs = 3;
const previewBudgetMs = 1000;
const storedToFloor = 2;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));

const wideRows = 5;
const wideFile = { kind: 'wide CSV', name: 'wide.csv', text: wideCsv(wideRows) };
const memoryKey = 'curiotheque_sheet_choices';
const memoryBudget = 16 * 1024;

const files = [
  { kind: 'CSV', name: 'bench.csv', text: sheetCsv(rowCount) },
  {
    kind: 'XLSX',
    name: 'bench.xlsx',
    base64: Buffer.from(sheetWorkbook(rowCount)).toString('base64'),
  },
];

// Runs in the page: keeps the file for the user to choose, notes when the library is written,
// and opens the spreadsheet dialog.
async function prepare({ name, text, base64, key }) {
  const content =
    base64 === undefined
      ? text
      : Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
  window.benchSheetFile = new File([content], name);
  window.benchWritten = null;
  const { setItem } = Storage.prototype;
  Storage.prototype.setItem = function notedSetItem(stored, value) {
    setItem.call(this, stored, value);
    if (stored === key) window.benchWritten = performance.now();
  };
  document.querySelector('.sheet-btn').click();
  await new Promise((opened) => {
    const look = () => {
      if (document.querySelector('.sheet-dialog .sheet-import-file')) opened();
      else setTimeout(look, 20);
    };
    look();
  });
  return window.benchSheetFile.size;
}

// Runs in the page: chooses the kept file, timed to the first frame painted with its preview and
// to the first with a select for each of its columns; changes the last column when asked; then
// confirms, timed to the library's write and to the first frame painted with the new count.
async function chooseAndConfirm({ countLine, columns, changeLast }) {
  // A task posted from requestAnimationFrame runs after that frame's paint.
  const painted = () =>
    new Promise((done) =>
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => done();
        channel.port2.postMessage(null);
      }),
    );
  const shows = (test) =>
    new Promise((done) => {
      if (test()) {
        done();
        return;
      }
      const observer = new MutationObserver(() => {
        if (!test()) return;
        observer.disconnect();
        done();
      });
      observer.observe(document.body, { childList: true, subtree: true, characterData: true });
    });

  const input = document.querySelector('.sheet-dialog .sheet-import-file');
  const transfer = new DataTransfer();
  transfer.items.add(window.benchSheetFile);
  const chosen = performance.now();
  input.files = transfer.files;
  input.dispatchEvent(new Event('change', { bubbles: true }));
  await shows(() => document.querySelector('.sheet-dialog .sheet-import-preview') !== null);
  await painted();
  const previewMs = performance.now() - chosen;
  const selects = () => document.querySelectorAll('.sheet-dialog .sheet-import-mapping select');
  await shows(() => selects().length === columns);
  await painted();
  const mappingMs = performance.now() - chosen;
  if (changeLast) {
    const last = selects()[columns - 1];
    last.value = 'brand';
    last.dispatchEvent(new Event('change', { bubbles: true }));
  }

  const confirm = document.querySelector('.sheet-dialog .sheet-import-confirm');
  const confirmLabel = confirm.textContent;
  const confirmed = performance.now();
  confirm.click();
  await shows(() => document.querySelector('.items-topbar p')?.textContent === countLine);
  await painted();
  const shownMs = performance.now() - confirmed;
  return {
    previewMs,
    mappingMs,
    confirmLabel,
    writtenMs: window.benchWritten - confirmed,
    shownMs,
  };
}

// Runs in the page: what the library stored holds.
function storedSummary(key) {
  const text = localStorage.getItem(key);
  const { items } = JSON.parse(text);
  return {
    characters: text.length,
    items: items.length,
    complete: items.filter((item) => item.purchaseDate && typeof item.price === 'number').length,
  };
}

// Starts the page afresh over an empty library in Chinese, with the dialog open and the file kept
// for the user to choose; gives the file's size.
async function openEmptyWith(engine, file) {
  await engine.run(() => {
    localStorage.clear();
    localStorage.setItem('language', 'zh');
  });
  await engine.reload();
  return engine.run(prepare, { ...file, key: libraryKey });
}

// Runs in the page: what the memory of column choices costs as WebKit charges it, key included:
// a text with any character past Latin-1 at two bytes a unit.
function memoryCost(key) {
  const text = localStorage.getItem(key) ?? '';
  return key.length + text.length * (/[^\u0000-\u00ff]/.test(text) ? 2 : 1);
}

async function measureWide(engine) {
  const samples = [];
  for (let run = 0; run < runs; run += 1) {
    await openEmptyWith(engine, wideFile);
    const { previewMs, mappingMs } = await engine.run(chooseAndConfirm, {
      countLine: `共 ${wideRows} 条`,
      columns: wideColumns,
      changeLast: true,
    });
    samples.push({ previewMs, mappingMs, memoryBytes: await engine.run(memoryCost, memoryKey) });
  }
  console.error(`${engine.name}, ${wideFile.kind}: ${JSON.stringify(samples)}`);
  return mediansOf(samples);
}

async function measureEngine(engine) {
  const countLine = `共 ${rowCount} 条`;
  const results = {};
  for (const file of files) {
    const samples = [];
    for (let run = 0; run < runs; run += 1) {
      const bytes = await openEmptyWith(engine, file);
      const timed = await engine.run(chooseAndConfirm, { countLine, columns: sheetColumns });
      const stored = await engine.run(storedSummary, libraryKey);
      if (stored.items !== rowCount || stored.complete !== rowCount) {
        throw new Error(`${file.kind}: ${stored.items} items stored, ${stored.complete} complete`);
      }
      const floorMs = await writeFloor(engine, libraryKey);
      samples.push({ bytes, ...timed, floorMs, characters: stored.characters });
    }
    console.error(`${engine.name}, ${file.kind}: ${JSON.stringify(samples)}`);
    const medianOf = (member) => median(samples.map((sample) => sample[member]));
    results[file.kind] = {
      bytes: samples[0].bytes,
      characters: samples[0].characters,
      confirmLabel: samples[0].confirmLabel,
      previewMs: medianOf('previewMs'),
      writtenMs: medianOf('writtenMs'),
      shownMs: medianOf('shownMs'),
      floorMs: medianOf('floorMs'),
    };
  }
  results.wide = await measureWide(engine);
  return results;
}

function printResults(chromiumFigures, appFigures) {
  console.log(`\nMedians of ${runs} imports of ${rowCount} rows into an empty library\n`);
  for (const [name, figures] of [
    ['headless Chromium', chromiumFigures],
    ['app (test variant, Xvfb)', appFigures],
  ]) {
    console.log(name);
    for (const { kind } of files) {
      const result = figures[kind];
      console.log(
        `  ${kind} (${result.bytes} bytes): chosen → preview ${result.previewMs.toFixed(0)} ms; ` +
          `"${result.confirmLabel}" → written ${result.writtenMs.toFixed(0)} ms, ` +
          `count shown ${result.shownMs.toFixed(0)} ms; floor (parse, stringify, write of ` +
          `${result.characters} characters) ${result.floorMs.toFixed(0)} ms`,
      );
    }
    const { wide } = figures;
    console.log(
      `  ${wideColumns} columns: chosen → mapping shown ${wide.previewMs.toFixed(0)} ms, ` +
        `every column's select ${wide.mappingMs.toFixed(0)} ms; memory of column choices ` +
        `${wide.memoryBytes} bytes`,
    );
  }
  console.log('');
  for (const [engine, figures] of [
    ['Chromium', chromiumFigures],
    ['app', appFigures],
  ]) {
    for (const { kind } of files) {
      const result = figures[kind];
      const prefix = `sheet import ${kind} ${rowCount} rows`;
      printFigure({
        figure: `${prefix}: chosen → preview, ${engine}`,
        value: result.previewMs,
        unit: 'ms',
        reference: previewBudgetMs,
        referenceNote: 'budget',
        target: 1,
      });
      printFigure({
        figure: `${prefix}: confirm → written, ${engine}`,
        value: result.writtenMs,
        unit: 'ms',
        reference: result.floorMs,
        referenceNote: 'floor',
        target: storedToFloor,
      });
      // Mostly the list drawing every new card; it has no budget of its own here.
      printFigure({
        figure: `${prefix}: confirm → count shown, ${engine}`,
        value: result.shownMs,
        unit: 'ms',
      });
    }
    const { wide } = figures;
    const prefix = `sheet import ${wideColumns} columns`;
    printFigure({
      figure: `${prefix}: chosen → mapping shown, ${engine}`,
      value: wide.previewMs,
      unit: 'ms',
      reference: previewBudgetMs,
      referenceNote: 'budget',
      target: 1,
    });
    // The columns past the first screenful come in a render that yields to the user.
    printFigure({
      figure: `${prefix}: chosen → every column's select, ${engine}`,
      value: wide.mappingMs,
      unit: 'ms',
    });
    printFigure({
      figure: `${prefix}: memory of column choices after an import, ${engine}`,
      value: wide.memoryBytes,
      unit: 'bytes',
      reference: memoryBudget,
      referenceNote: 'budget',
      target: 1,
    });
  }
}

printResults(
  await inChromium(pageFolder, measureEngine, { timeoutMs: 300_000 }),
  await inApp(buildFolder, measureEngine, { scriptTimeoutMs: 300_000 }),
);
