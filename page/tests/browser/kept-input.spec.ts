import { expect, test, type Page } from '@playwright/test';
import { dropFile } from './dropFile';
import { openWithLibrary } from './seededPage';
import { droppedSheet, keptInputTexts } from '../../../tests/lib/keptInput.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { trackedBookLibrary } from '../../../tests/lib/trackedBook.mjs';

// What the user typed in the editor or the tracker survives a dropped file and a stray Escape.

const texts = {
  zh: {
    add: '新增物品',
    name: '名称',
    notes: '备注',
    pickTags: '选择标签',
    track: '跟踪进度',
    note: '进度备注',
    ...keptInputTexts.zh,
  },
  en: {
    add: 'Add Item',
    name: 'Name',
    notes: 'Notes',
    pickTags: 'Select Tags',
    track: 'Track Progress',
    note: 'Progress Note',
    ...keptInputTexts.en,
  },
};

const editor = (page: Page) => page.locator('.item-form-panel');
const tracker = (page: Page) => page.locator('.progress-panel');
const percentField = (page: Page) => tracker(page).locator('input[type="number"]');
const sheets = (page: Page) => page.locator('.sheet-dialog');
const notice = (page: Page) => page.locator('.drop-refused-notice[role="status"]');

// Answers each question the page asks with the next answer, and keeps what was asked.
function answerQuestions(page: Page, answers: boolean[]): string[] {
  const asked: string[] = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    void (answers.shift() ? dialog.accept() : dialog.dismiss());
  });
  return asked;
}

async function storedText(page: Page) {
  return page.evaluate((key) => localStorage.getItem(key), libraryKey);
}

for (const language of ['zh', 'en'] as const) {
  const t = texts[language];

  test.describe(`typed work in ${language}`, () => {
    test.beforeEach(async ({ page }) => {
      await openWithLibrary(page, trackedBookLibrary, language);
      await expect(page.locator('.item-card')).toHaveCount(1);
    });

    test('a spreadsheet dropped over the editor, its tag manager or the tracker leaves them and their input as they were, and says why', async ({
      page,
    }) => {
      await page.getByRole('button', { name: t.add, exact: true }).click();
      await editor(page).getByLabel(t.name).fill('Walkman');
      await editor(page).getByLabel(t.notes).fill('a gift');
      await dropFile(page, droppedSheet.name, droppedSheet.text);
      await expect(notice(page)).toHaveText(t.refused);
      await editor(page).getByRole('button', { name: t.pickTags }).click();
      await expect(page.locator('.tag-manager-panel')).toBeVisible();
      await dropFile(page, droppedSheet.name, droppedSheet.text);
      await expect(page.locator('.tag-manager-panel')).toBeVisible();
      await page.locator('.tag-manager-panel [data-shortcut="close"]').click();
      await expect(editor(page).getByLabel(t.name)).toHaveValue('Walkman');
      await expect(editor(page).getByLabel(t.notes)).toHaveValue('a gift');
      await expect(sheets(page)).toHaveCount(0);
      await page.locator('.item-form-close').click();
      // The notice goes by itself, so the next one is the tracker's own.
      await expect(notice(page)).toHaveCount(0, { timeout: 15_000 });

      await page.getByRole('button', { name: t.track }).click();
      await percentField(page).fill('60');
      await tracker(page).getByLabel(t.note).fill('half way');
      await dropFile(page, droppedSheet.name, droppedSheet.text);
      await expect(notice(page)).toHaveText(t.refused);
      await expect(percentField(page)).toHaveValue('60');
      await expect(tracker(page).getByLabel(t.note)).toHaveValue('half way');
      await expect(sheets(page)).toHaveCount(0);

      // With no dialog open, the same drop opens the spreadsheet dialog with the file.
      await tracker(page).locator('[data-shortcut="close"]').click();
      await dropFile(page, droppedSheet.name, droppedSheet.text);
      await expect(sheets(page).locator('.sheet-import-file-name')).toHaveText(droppedSheet.name);
    });

    test('Escape asks before it throws typed work away, and closes at once when nothing was typed', async ({
      page,
    }) => {
      const asked = answerQuestions(page, [false, true, false, true]);

      await page.keyboard.press('Control+n');
      await page.keyboard.press('Escape');
      await expect(editor(page)).toHaveCount(0);
      expect(asked).toEqual([]);

      await page.keyboard.press('Control+n');
      await editor(page).getByLabel(t.notes).fill('a gift');
      await page.keyboard.press('Escape');
      await expect.poll(() => asked).toEqual([t.discard]);
      await expect(editor(page).getByLabel(t.notes)).toHaveValue('a gift');
      await expect(editor(page).getByLabel(t.notes)).toBeFocused();
      await page.keyboard.press('Escape');
      await expect(editor(page)).toHaveCount(0);
      expect(asked).toEqual([t.discard, t.discard]);

      await page.getByRole('button', { name: t.track }).click();
      await percentField(page).fill('60');
      await page.keyboard.press('Escape');
      await expect.poll(() => asked.length).toBe(3);
      await expect(percentField(page)).toHaveValue('60');
      await percentField(page).press('Enter');
      await expect(page.locator('.progress-history-item')).toHaveCount(2);
      // Recorded, the value is no longer at risk.
      await page.keyboard.press('Escape');
      await expect(tracker(page)).toHaveCount(0);

      await page.getByRole('button', { name: t.track }).click();
      await tracker(page).getByLabel(t.note).fill('half way');
      await page.keyboard.press('Escape');
      await expect(tracker(page)).toHaveCount(0);
      expect(asked).toEqual([t.discard, t.discard, t.discard, t.discard]);

      // The close button closes over typed work at once, as it always did.
      await page.keyboard.press('Control+n');
      await editor(page).getByLabel(t.name).fill('Walkman');
      await page.locator('.item-form-close').click();
      await expect(editor(page)).toHaveCount(0);
      expect(asked).toHaveLength(4);
      expect(JSON.parse((await storedText(page))!)).toMatchObject({
        items: [{ name: 'Dune', progress: 60 }],
      });
    });
  });
}
