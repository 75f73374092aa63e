import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { inventoryLibrary, inventoryTotals } from '../lib/inventoryLibrary.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';

// The printed inventory in WebKit: the test variant prints to the PDF file its environment names,
// with the settings the print dialog's "Print to File" would use, instead of showing the dialog.
// A page driven by WebKitWebDriver cannot reach the host through window.print(), so once the page
// has drawn its report the test asks the host to print with SIGUSR1.

const sandbox = await openSandbox();
const pdf = join(sandbox.root, 'inventory.pdf');
sandbox.env.CURIOTHEQUE_PRINT_TO_FILE = pdf;
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(() => sandbox.dispose());

const run = (script, ...args) => app.session.execute(script, ...args);

async function printedFile() {
  await app.session.waitFor(`return document.querySelector('.inventory-report') !== null`, {
    what: 'the report drawn for printing',
  });
  process.kill(app.hostPid, 'SIGUSR1');
  for (let tries = 0; tries < 100; tries += 1) {
    const bytes = await readFile(pdf).catch(() => null);
    if (bytes !== null && bytes.subarray(-8).toString('latin1').includes('%%EOF')) return bytes;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail('no PDF file was printed');
}

// White space is left out: a name may wrap, and a Chinese face's text comes out with no spaces;
// ligatures such as "ﬁ" are read as their letters.
const squashed = (text) => text.normalize('NFKC').replace(/\s+/g, '');
const pdfText = () => squashed(execFileSync('pdftotext', ['-raw', pdf, '-'], { encoding: 'utf8' }));

for (const language of ['zh', 'en']) {
  test(`the insights dialog prints every shown item and the total to a PDF file, in ${language}`, async () => {
    await rm(pdf, { force: true });
    await reopenWith(app.session, JSON.stringify(inventoryLibrary), language);
    const names = await run(
      `return [...document.querySelectorAll('.item-card h3')].map((name) => name.textContent)`,
    );
    assert.equal(names.length, inventoryTotals.count);
    await run(`document.querySelector('.insights-btn').click()`);
    await app.session.waitFor(`return document.querySelector('.insights-print') !== null`, {
      what: 'the insights dialog',
    });
    await run(`document.querySelector('.insights-print').click()`);

    const bytes = await printedFile();
    assert.equal(bytes.subarray(0, 5).toString('latin1'), '%PDF-');
    const text = pdfText();
    const places = names.map((name) => text.indexOf(squashed(name)));
    assert.ok(places.every((place) => place >= 0), `every name printed: ${text}`);
    assert.deepEqual(places, [...places].sort((a, b) => a - b));
    assert.ok(text.includes(squashed(inventoryTotals[language])), `the total printed: ${text}`);
    // The page is as it was: the dialog still open, the report out of sight.
    assert.deepEqual(
      await run(`return [document.querySelector('.insights-print') !== null,
        document.querySelector('.inventory-report')?.getBoundingClientRect().height ?? 0]`),
      [true, 0],
    );
  });
}
