import { expect, test, type Page } from '@playwright/test';
import { openWithLibrary } from './seededPage';
import { finishDay, paceLibrary } from '../../../tests/lib/paceLibrary.mjs';

const texts = {
  zh: {
    track: '跟踪进度',
    update: '更新进度',
    add: '新增物品',
    name: '名称',
    create: '创建',
    pace: (points: string) => `近 30 天速度：每天 ${points} 个百分点`,
    finish: (date: string) => `按当前速度，预计 ${date} 完成`,
    stalled: '停滞 45 天',
    noChart: '数据不足，无法生成图表',
    duplicate: '已有同名物品：Kindle Paperwhite（电子产品）',
  },
  en: {
    track: 'Track Progress',
    update: 'Update Progress',
    add: 'Add Item',
    name: 'Name',
    create: 'Create',
    pace: (points: string) => `Pace over the last 30 days: ${points} points a day`,
    finish: (date: string) => `At this pace: done by ${date}`,
    stalled: 'No progress for 45 days',
    noChart: 'Not enough data for chart',
    duplicate: 'You already have “Kindle Paperwhite” (电子产品)',
  },
};

// The day a pace in points a day reaches 100 % from a value, in the page's own date pattern.
function finishDayOf(page: Page, language: 'zh' | 'en', from: number, perDay: number) {
  return page.evaluate(finishDay, { locale: language === 'zh' ? 'zh-CN' : 'en-US', from, perDay });
}

async function openTracker(page: Page, name: string, language: 'zh' | 'en') {
  await page
    .locator('.item-card', { has: page.getByRole('heading', { name, exact: true }) })
    .getByRole('button', { name: texts[language].track })
    .click();
  return page.locator('.progress-panel');
}

for (const language of ['zh', 'en'] as const) {
  const t = texts[language];

  test.describe(`pace and duplicates in ${language}`, () => {
    test.beforeEach(async ({ page }) => {
      await openWithLibrary(
        page,
        paceLibrary(Date.now(), { book: 'Dune', device: 'Kindle Paperwhite' }),
        language,
      );
      await expect(page.locator('.item-card')).toHaveCount(3);
    });

    test('the tracker tells the pace under the trend and follows a recorded value', async ({
      page,
    }) => {
      const panel = await openTracker(page, 'Dune', language);
      const pace = panel.locator('.progress-chart + .progress-pace');
      await expect(pace.locator('p')).toHaveText([
        t.pace('+2'),
        t.finish(await finishDayOf(page, language, 20, 2)),
      ]);
      // Inside the last card, under the chart, on the panel.
      const chartBox = (await panel.locator('.progress-chart').boundingBox())!;
      const paceBox = (await pace.boundingBox())!;
      const cardBox = (await panel.locator('.progress-card').last().boundingBox())!;
      expect(paceBox.y).toBeGreaterThanOrEqual(chartBox.y + chartBox.height);
      expect(paceBox.y + paceBox.height).toBeLessThanOrEqual(cardBox.y + cardBox.height);

      await panel.getByRole('spinbutton').fill('40');
      await panel.getByRole('button', { name: t.update }).click();
      await expect(pace.locator('p')).toHaveText([
        t.pace('+4'),
        t.finish(await finishDayOf(page, language, 40, 4)),
      ]);
    });

    test('the tracker says when progress stopped, and leaves a too short history to the trend card', async ({
      page,
    }) => {
      let panel = await openTracker(page, '三体', language);
      await expect(panel.locator('.progress-pace')).toHaveText(t.stalled);
      await panel.getByRole('button', { name: 'Close' }).click();
      panel = await openTracker(page, 'Kindle Paperwhite', language);
      const trend = panel.locator('.progress-card').last();
      await expect(trend.locator('.progress-empty')).toHaveText(t.noChart);
      await expect(trend.locator('h3 + .progress-empty:last-child')).toHaveCount(1);
      await expect(panel.locator('.progress-pace')).toHaveCount(0);
    });

    for (const width of [800, 500]) {
      test(`at ${width} px the editor warns of a name already held, under the name, and saves anyway`, async ({
        page,
      }) => {
        await page.setViewportSize({ width, height: 600 });
        await page.getByRole('button', { name: t.add }).click();
        const panel = page.locator('.item-form-panel');
        const name = panel.getByLabel(t.name);
        const typeBox = (await panel.locator('.item-form-field').nth(1).boundingBox())!;
        await name.pressSequentially('ｋｉｎｄｌｅ　　paperwhite ');
        const warning = panel.locator('.item-form-duplicate');
        await expect(warning).toHaveText(t.duplicate);
        await expect(warning).toHaveAttribute('role', 'status');

        // The warning takes a row of its own right under the name; no field changes column.
        const nameBox = (await name.boundingBox())!;
        const warningBox = (await warning.boundingBox())!;
        const typeAfter = (await panel.locator('.item-form-field').nth(1).boundingBox())!;
        expect(warningBox.y).toBeGreaterThanOrEqual(nameBox.y + nameBox.height);
        expect(warningBox.y - (nameBox.y + nameBox.height)).toBeLessThan(
          width === 800 ? 12 : typeBox.height + 24,
        );
        expect(typeAfter.x).toBe(typeBox.x);
        const panelBox = (await panel.boundingBox())!;
        expect(warningBox.x + warningBox.width).toBeLessThanOrEqual(panelBox.x + panelBox.width);

        await panel.getByRole('button', { name: t.create }).click();
        await expect(panel).toHaveCount(0);
        await expect(page.locator('.item-card h3')).toHaveText([
          'ｋｉｎｄｌｅ　　paperwhite',
          'Dune',
          '三体',
          'Kindle Paperwhite',
        ]);
      });
    }
  });
}
