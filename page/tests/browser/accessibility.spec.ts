import AxeBuilder from '@axe-core/playwright';
import { expect, test, type Page } from '@playwright/test';
import { openSeeded } from './seededPage';

interface Dialog {
  name: string;
  opener: string;
  panel: string;
  close: string;
}

const editor: Dialog = {
  name: 'editor',
  opener: '.header-controls .btn-primary',
  panel: '.item-form-panel',
  close: '.item-form-close',
};
const tagManager: Dialog = {
  name: 'tag manager',
  opener: '.item-form-outline-btn',
  panel: '.tag-manager-panel',
  close: '.tag-manager-header button',
};
const progress: Dialog = {
  name: 'progress tracker',
  opener: '.item-card:has-text("三体") .progress-block .btn',
  panel: '.progress-panel',
  close: '.progress-header button',
};
const typeManager: Dialog = {
  name: 'type manager',
  opener: '.filters-panel > .btn:first-of-type',
  panel: '.type-modal',
  close: '.type-modal-header button',
};
const sheets: Dialog = {
  name: 'spreadsheet dialog',
  opener: '.sheet-btn',
  panel: '.sheet-dialog',
  close: '.sheet-dialog .type-modal-header button',
};

// Each case: the dialogs to open one after the other, the last being the one checked.
const cases: Dialog[][] = [[editor], [editor, tagManager], [progress], [typeManager], [sheets]];

async function openAll(page: Page, dialogs: Dialog[]) {
  for (const dialog of dialogs) {
    await page.locator(dialog.opener).click();
    await expect(page.locator(dialog.panel)).toBeVisible();
  }
}

// The palette is fixed and fails contrast in places; its findings are reported, not enforced.
async function seriousViolations(page: Page) {
  const { violations } = await new AxeBuilder({ page }).disableRules(['color-contrast']).analyze();
  return violations
    .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
    .map((violation) => ({
      rule: violation.id,
      targets: violation.nodes.map((node) => node.target.join(' ')),
    }));
}

async function reportContrast(page: Page, view: string, scope = 'body') {
  const { violations } = await new AxeBuilder({ page })
    .include(scope)
    .withRules(['color-contrast'])
    .analyze();
  const findings = new Map<string, number>();
  for (const node of violations.flatMap((violation) => violation.nodes)) {
    const data = node.any[0]?.data as { contrastRatio?: number; expectedContrastRatio?: string };
    const element = String(node.target[node.target.length - 1]).replace(/:nth-child\(\d+\)/g, '');
    const key = `${element} ${data?.contrastRatio ?? '?'} (needs ${data?.expectedContrastRatio ?? '?'})`;
    findings.set(key, (findings.get(key) ?? 0) + 1);
  }
  for (const [finding, count] of findings) {
    console.log(`contrast, ${view}: ${finding} x${count}`);
  }
}

for (const language of ['zh', 'en'] as const) {
  test(`the list has no serious accessibility violations (${language})`, async ({ page }) => {
    await openSeeded(page, language);
    expect(await seriousViolations(page)).toEqual([]);
    await reportContrast(page, `list ${language}`);
  });

  for (const dialogs of cases) {
    const checked = dialogs[dialogs.length - 1];
    test(`the ${checked.name} has no serious accessibility violations (${language})`, async ({
      page,
    }) => {
      await openSeeded(page, language);
      await openAll(page, dialogs);
      expect(await seriousViolations(page)).toEqual([]);
      await reportContrast(page, `${checked.name} ${language}`, checked.panel);
    });
  }
}

test('every dialog takes the focus when it opens and hands it back to its opener', async ({
  page,
}) => {
  await openSeeded(page);
  for (const dialogs of cases) {
    await openAll(page, dialogs);
    const checked = dialogs[dialogs.length - 1];
    await expect(page.locator(checked.panel)).toBeFocused();
    await page.locator(checked.close).click();
    await expect(page.locator(checked.panel)).toHaveCount(0);
    await expect(page.locator(checked.opener)).toBeFocused();
    for (const outer of dialogs.slice(0, -1).reverse()) {
      await page.locator(outer.close).click();
      await expect(page.locator(outer.opener)).toBeFocused();
    }
  }
});

test('the controls without a visible caption carry a name', async ({ page }) => {
  await openSeeded(page, 'en');
  await expect(page.getByRole('combobox', { name: 'Type' })).toBeVisible();
  await openAll(page, [progress]);
  await expect(page.getByRole('slider', { name: 'Current Progress' })).toHaveValue('96');
  await expect(page.getByRole('spinbutton', { name: 'Current Progress (%)' })).toHaveValue('96');
  await expect(page.getByRole('dialog', { name: '三体 · Progress Tracker' })).toBeVisible();
});
