import { expect, test, type Page } from '@playwright/test';
import { openSeeded, openSettled } from './seededPage';
import { fillStorage } from '../../../tests/lib/storageFiller.mjs';

const limit = 5 * 1024 * 1024;

function meter(page: Page) {
  return page.getByRole('meter');
}

async function meterNow(page: Page): Promise<number> {
  return Number(await meter(page).getAttribute('aria-valuenow'));
}

// What Chromium charges the origin's storage: UTF-16 units of every key and value.
function chargedUnits(page: Page): Promise<number> {
  return page.evaluate(() =>
    Object.keys(localStorage).reduce(
      (units, key) => units + key.length + (localStorage.getItem(key) ?? '').length,
      0,
    ),
  );
}

test('the meter sits beside the count line and reads the storage in both languages', async ({
  page,
}) => {
  await openSeeded(page, 'zh');
  const used = await chargedUnits(page);
  await expect(meter(page)).toHaveAttribute('aria-valuenow', String(used));
  await expect(meter(page)).toHaveAttribute('aria-valuemin', '0');
  await expect(meter(page)).toHaveAttribute('aria-valuemax', String(limit));
  await expect(meter(page)).toHaveAccessibleName('存储空间');
  const usedText = `${(used / 1024).toFixed(1)} KB`;
  await expect(meter(page)).toHaveText(`已用 ${usedText} / 5.00 MB`);
  // The count line keeps its own text, and the meter is on its line.
  const count = page.locator('.items-topbar p');
  await expect(count).toHaveText('共 14 条');
  const [countBox, meterBox] = await Promise.all([count.boundingBox(), meter(page).boundingBox()]);
  expect(
    Math.abs(countBox!.y + countBox!.height / 2 - (meterBox!.y + meterBox!.height / 2)),
  ).toBeLessThan(6);

  await page.getByRole('button', { name: '中文' }).click();
  await expect(meter(page)).toHaveText(`${usedText} of 5.00 MB used`);
  await expect(meter(page)).toHaveAccessibleName('Storage');
  await expect(meter(page)).not.toHaveClass(/storage-meter-warning/);
});

test('beside the meter the heading and the count line keep their sizes and spacing', async ({
  page,
}) => {
  await openSeeded(page, 'zh');
  for (const toggle of ['中文', 'EN']) {
    for (const width of [1280, 800, 500, 320]) {
      await page.setViewportSize({ width, height: 800 });
      const found = await page.locator('.items-topbar').evaluate((bar) => {
        const [heading, count, meterBox] = bar.firstElementChild!.children;
        const box = (element: Element) => element.getBoundingClientRect();
        const style = (element: Element) => getComputedStyle(element);
        return {
          sizes: [style(heading).fontSize, style(count).fontSize, style(count).marginTop],
          gap: box(count).top - box(heading).bottom,
          indent: box(count).left - box(heading).left,
          countHeight: box(count).height,
          blockHeight: box(bar.firstElementChild!).height,
          headingHeight: box(heading).height,
          meterBeside: box(meterBox).top < box(count).bottom,
          meterOverflow: box(meterBox).right - box(bar.firstElementChild!).right,
        };
      });
      // Heading 1.2rem and count line .88rem, one under the other with nothing between them.
      expect(found.sizes).toEqual(['19.2px', '14.08px', '0px']);
      expect(Math.abs(found.gap)).toBeLessThan(0.5);
      expect(found.indent).toBe(0);
      expect(found.countHeight).toBeCloseTo(14.08 * 1.5, 1);
      // Beside the count line, the meter takes no height of its own; it never leaves the bar.
      expect(found.meterBeside).toBe(width >= 500);
      if (found.meterBeside) {
        expect(found.blockHeight).toBeCloseTo(found.headingHeight + found.countHeight, 1);
      }
      expect(found.meterOverflow).toBeLessThanOrEqual(0);
    }
    await page.getByRole('button', { name: toggle }).click();
  }
});

test('the meter predicts the room left within 1 % of what the engine takes, and warns when full', async ({
  page,
}) => {
  await openSeeded(page, 'en');
  const predictedFree = limit - (await meterNow(page));
  // Latin-1 filler: a unit a character in both engines.
  const taken = await page.evaluate(fillStorage, {});
  const error = Math.abs(predictedFree - taken) / limit;
  console.log(
    `Chromium: meter predicted ${predictedFree} units free, the engine took ${taken} (error ${(error * 100).toFixed(4)} % of the limit)`,
  );
  expect(error).toBeLessThan(0.01);

  await page.reload();
  await expect(meter(page)).toHaveClass(/storage-meter-warning/);
  expect(await meterNow(page)).toBe(await chargedUnits(page));
  expect((await meterNow(page)) / limit).toBeGreaterThan(0.99);
  await expect(meter(page)).toHaveText(/^5\.00 MB of 5\.00 MB used$/);
});

test('the meter follows a new item, an import, a restore and another window', async ({
  page,
  context,
}) => {
  await openSettled(page);
  const follows = async () => {
    const units = await chargedUnits(page);
    await expect(meter(page)).toHaveAttribute('aria-valuenow', String(units));
    return units;
  };
  let before = await follows();

  await page.getByRole('button', { name: '新增物品' }).click();
  await page.locator('.item-form-panel input[type=text][required]').fill('台灯');
  await page.locator('.item-form-btn-primary').click();
  await expect(page.locator('.item-card')).toHaveCount(1);
  let now = await follows();
  expect(now).toBeGreaterThan(before);

  before = now;
  page.once('dialog', (dialog) => void dialog.accept());
  await page.locator('.import-btn input[type=file]').setInputFiles({
    name: 'items.csv',
    mimeType: 'text/csv',
    buffer: Buffer.from(`name,notes\nLamp,${'n'.repeat(3000)}\n`),
  });
  await expect(page.locator('.item-card')).toHaveCount(2);
  now = await follows();
  expect(now - before).toBeGreaterThan(3000);

  before = now;
  page.once('dialog', (dialog) => void dialog.accept());
  await page.locator('.import-btn input[type=file]').setInputFiles({
    name: 'backup.json',
    mimeType: 'application/json',
    buffer: Buffer.from(
      JSON.stringify({ items: [{ _id: 1, name: 'Only' }], tags: [{ _id: 1, name: 't' }] }),
    ),
  });
  await expect(page.locator('.item-card')).toHaveCount(1);
  now = await follows();
  expect(now).toBeLessThan(before);

  const other = await context.newPage();
  await other.goto('/');
  await other.evaluate(() => localStorage.setItem('from-the-other-window', 'z'.repeat(20_000)));
  // The write reaches this page a moment later: its storage read before then misses it.
  await expect
    .poll(() => page.evaluate(() => localStorage.getItem('from-the-other-window')?.length))
    .toBe(20_000);
  now = await follows();
  expect(now - before).toBeGreaterThan(15_000);
});
