import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import {
  coveredLibrary,
  inventoryLibrary,
  inventoryTotals,
} from '../../../tests/lib/inventoryLibrary.mjs';

// The page's print call is replaced by one that counts, so the report stays in the page; the
// browser's own PDF printing then prints it with the print style sheet, as a print dialog would.
async function openForPrinting(page: Page, stored: unknown, language: 'zh' | 'en') {
  await page.addInitScript(() => {
    const counted = window as unknown as { printCalls: number };
    counted.printCalls = 0;
    window.print = () => {
      counted.printCalls += 1;
    };
  });
  await openWithLibrary(page, stored, language);
}

// Waits for the page's one print call; the report then stands in the page, out of sight.
async function reportPrinted(page: Page) {
  await expect
    .poll(() => page.evaluate(() => (window as unknown as { printCalls: number }).printCalls))
    .toBe(1);
  const report = page.locator('.inventory-report');
  await expect(report).toBeAttached();
  await expect(report).not.toBeVisible();
  return report;
}

// The browser's printing ends with "afterprint", which takes the report away again.
async function printedPdf(page: Page, file: string) {
  await reportPrinted(page);
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
  await expect(page.locator('.inventory-print-host')).toHaveCount(0);
}

// White space is left out of every comparison: a name may wrap over two lines, and the text of a
// page set in a Chinese face comes out with no spaces. Ligatures such as "ﬁ" read as their letters.
const squashed = (text: string) => text.normalize('NFKC').replace(/\s+/g, '');

// The printed text in the order it was printed.
const pdfText = (file: string, pages: string[] = []) =>
  squashed(execFileSync('pdftotext', ['-raw', ...pages, file, '-'], { encoding: 'utf8' }));

function expectText(text: string, shown: string[], absent: string[] = []) {
  expect(shown.filter((part) => !text.includes(squashed(part)))).toEqual([]);
  expect(absent.filter((part) => text.includes(squashed(part)))).toEqual([]);
}

const pageCount = (file: string) =>
  Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))![1]);

// Each name at most once, and every one of them in the given order.
function expectInOrder(text: string, names: string[]) {
  expectText(text, names);
  const places = names.map((name) => text.indexOf(squashed(name)));
  expect(places).toEqual([...places].sort((a, b) => a - b));
}

const shownNames = (page: Page) => page.locator('.item-card h3').allTextContents();

// What the page shows around the list, which the printed inventory must leave out.
const pageParts = {
  zh: ['将重要物品和进度整理归档', '编辑', '筛选'],
  en: ['Track and organize meaningful things', 'Edit', 'Filter'],
};
const titles = { zh: '珍藏录 · 物品清单', en: 'Curiotheque · Inventory' };

for (const language of ['zh', 'en'] as const) {
  test(`the insights dialog prints every shown item in order with the totals, in ${language}`, async ({
    page,
  }, testInfo) => {
    await openForPrinting(page, inventoryLibrary, language);
    await expect(page.locator('.item-card')).toHaveCount(inventoryTotals.count);
    const names = await shownNames(page);
    await page.locator('.insights-btn').click();
    await page.locator('.insights-print').click();
    const report = await reportPrinted(page);
    await expect(report.locator('tbody tr[data-id]')).toHaveCount(inventoryTotals.count);
    await expect(report.locator('[data-stat="spend"]')).toHaveAttribute(
      'data-value',
      inventoryTotals.spend,
    );
    // Only the camera has a cover, and nothing stands in for the others'.
    await expect(report.locator('img')).toHaveCount(1);
    const file = testInfo.outputPath('inventory.pdf');
    await printedPdf(page, file);

    const text = pdfText(file);
    expectInOrder(text, [titles[language], ...names]);
    expectText(text, [inventoryTotals[language]], pageParts[language]);
  });
}

test('Ctrl+P prints only what the type filter and the search leave', async ({ page }, testInfo) => {
  await openForPrinting(page, inventoryLibrary, 'en');
  await page.getByRole('combobox', { name: 'Type' }).selectOption('书籍');
  await page.getByRole('searchbox').fill('harbor');
  await expect(page.locator('.item-card')).toHaveCount(1);
  await page.locator('body').click({ position: { x: 5, y: 5 } });
  await page.keyboard.press('Control+p');
  const file = testInfo.outputPath('filtered.pdf');
  await printedPdf(page, file);

  const text = pdfText(file);
  expectText(
    text,
    ['Quiet Harbor Field Guide', '$48.00', 'Type: 书籍', 'Search: “harbor”'],
    ['Paper Moon Atlas', 'Rangefinder Mark Two', 'Saltmarsh Wool Coat'],
  );
});

test('the bulk bar prints the chosen items only', async ({ page }, testInfo) => {
  await openForPrinting(page, inventoryLibrary, 'en');
  await page.locator('.select-mode-btn').click();
  for (const name of ['Paper Moon Atlas', 'Saltmarsh Wool Coat']) {
    await page.getByRole('checkbox', { name, exact: true }).click();
  }
  await page.locator('.bulk-print').click();
  const file = testInfo.outputPath('chosen.pdf');
  await printedPdf(page, file);

  const text = pdfText(file);
  expectText(
    text,
    ['2 selected items', 'Paper Moon Atlas', 'Saltmarsh Wool Coat', 'Total, 2 items', '$120.25'],
    ['Quiet Harbor Field Guide', 'Rangefinder Mark Two'],
  );
});

test('300 covered items fill at most 27 pages, with no row split between two', async ({
  page,
}, testInfo) => {
  const count = 300;
  await openForPrinting(page, coveredLibrary(count), 'en');
  await expect(page.locator('.item-card').first()).toBeVisible();
  await page.locator('.insights-btn').click();
  await page.locator('.insights-print').click();
  const file = testInfo.outputPath('long.pdf');
  await printedPdf(page, file);

  const pages = pageCount(file);
  expect(pages).toBeLessThanOrEqual(count / 12 + 2);
  let printed = 0;
  for (let at = 1; at <= pages; at += 1) {
    const text = pdfText(file, ['-f', String(at), '-l', String(at)]);
    // A row cut in two would leave its name on one page and its price on the next.
    const rows = text.match(/Ledgeritem\d+/g) ?? [];
    expect(text.match(/\$10\.00/g) ?? []).toHaveLength(rows.length);
    // The table's header comes again on every page.
    expectText(text, ['Purchased']);
    printed += rows.length;
  }
  expect(printed).toBe(count);
});
