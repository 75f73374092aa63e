import { expect, test, type Page } from '@playwright/test';
import { openSeeded } from './seededPage';

const overlayOf = {
  editor: '.item-form-overlay',
  types: '.modal-overlay',
  progress: '.progress-overlay',
  tags: '.tag-manager-overlay',
} as const;

async function openDialog(page: Page, dialog: keyof typeof overlayOf) {
  if (dialog === 'types') {
    await page.locator('.filters-panel > .btn:first-of-type').click();
  } else if (dialog === 'progress') {
    await page.locator('.item-card', { hasText: '三体' }).locator('.progress-block .btn').click();
  } else {
    await page.locator('.header-controls .btn-primary').click();
    if (dialog === 'tags') await page.locator('.item-form-outline-btn').click();
  }
  await expect(page.locator(overlayOf[dialog])).toBeVisible();
}

const cssOf = (page: Page, selector: string, property: string) =>
  page
    .locator(selector)
    .first()
    .evaluate((element, name) => getComputedStyle(element).getPropertyValue(name), property);

test('the header sticks above the page and slides out of view, fully transparent, when hidden', async ({
  page,
}) => {
  await openSeeded(page);
  expect(await cssOf(page, '.app-header', 'position')).toBe('sticky');
  expect(await cssOf(page, '.app-header', 'z-index')).toBe('60');

  await page.mouse.wheel(0, 900);
  await expect(page.locator('.app-header')).toHaveClass(/\bhidden\b/);
  await expect.poll(() => cssOf(page, '.app-header', 'opacity')).toBe('0');
  await expect
    .poll(() =>
      page.locator('.app-header').evaluate((header) => header.getBoundingClientRect().bottom),
    )
    .toBeLessThanOrEqual(0);
  expect(await cssOf(page, '.app-header', 'transform')).toMatch(/^matrix\(1, 0, 0, 1, 0, -\d/);
});

test('dialogs stack at their levels and the tag manager covers the editor', async ({ page }) => {
  await openSeeded(page);
  const levels = [
    ['editor', '80'],
    ['types', '80'],
    ['progress', '95'],
  ] as const;
  for (const [dialog, level] of levels) {
    await openDialog(page, dialog);
    expect(await cssOf(page, overlayOf[dialog], 'z-index')).toBe(level);
    await page.locator(overlayOf[dialog]).click({ position: { x: 2, y: 2 } });
    await expect(page.locator(overlayOf[dialog])).toHaveCount(0);
  }

  await openDialog(page, 'tags');
  expect(await cssOf(page, '.tag-manager-overlay', 'z-index')).toBe('120');
  const onTop = await page.evaluate(() => {
    const panel = document.querySelector('.item-form-panel')!.getBoundingClientRect();
    const hit = document.elementFromPoint(panel.left + 4, panel.top + 4);
    return hit?.closest('.tag-manager-overlay') !== null;
  });
  expect(onTop).toBe(true);
});

// The number of columns the multi-column grid shows, counted from where its cards stand.
async function gridColumns(page: Page) {
  return page.locator('.items-grid').evaluate((grid) => {
    const lefts = Array.from(grid.querySelectorAll('.item-card'), (card) =>
      Math.round(card.getBoundingClientRect().left),
    );
    return new Set(lefts).size;
  });
}

for (const { width, columns } of [
  // 901 px: a main area of 862.6 px holds five 160 px columns with .8rem between them.
  { width: 901, columns: 5 },
  { width: 900, columns: 2 },
  { width: 500, columns: 2 },
]) {
  test(`the grid shows ${columns} columns at ${width} px and never splits a card`, async ({
    page,
  }) => {
    await page.setViewportSize({ width, height: 800 });
    await openSeeded(page);
    expect(await gridColumns(page)).toBe(columns);

    const cards = await page.locator('.item-card').evaluateAll((elements) =>
      elements.map((card) => ({
        breakInside: getComputedStyle(card).breakInside,
        fragments: card.getClientRects().length,
        width: card.getBoundingClientRect().width,
      })),
    );
    for (const card of cards) {
      expect(card).toMatchObject({ breakInside: 'avoid', fragments: 1 });
      expect(card.width).toBeGreaterThanOrEqual(width <= 500 ? 140 : 160);
    }
  });
}

for (const [dialog, panel, header] of [
  ['editor', '.item-form-panel', '.item-form-header'],
  ['progress', '.progress-panel', '.progress-header'],
  ['tags', '.tag-manager-panel', '.tag-manager-header'],
] as const) {
  test(`the ${dialog} header stays in view while its panel scrolls`, async ({ page }) => {
    await page.setViewportSize({ width: 800, height: 420 });
    await openSeeded(page);
    await openDialog(page, dialog);
    const scrolled = await page.locator(panel).evaluate((element) => {
      element.scrollTop = element.scrollHeight;
      return element.scrollTop;
    });
    expect(scrolled).toBeGreaterThan(100);
    const [panelBox, headerBox] = await Promise.all([
      page.locator(panel).boundingBox(),
      page.locator(header).boundingBox(),
    ]);
    expect(Math.abs(headerBox!.y - panelBox!.y)).toBeLessThanOrEqual(1.5);
    const topmost = await page.locator(header).evaluate((element) => {
      const box = element.getBoundingClientRect();
      return element.contains(document.elementFromPoint(box.left + box.width / 2, box.top + 8));
    });
    expect(topmost).toBe(true);
  });
}
