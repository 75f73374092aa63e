import { expect, test } from '@playwright/test';
import { openSeeded } from './seededPage';
import {
  cornerPoints,
  reachedAt,
  scrollDeleteUnderCorner,
} from '../../../tests/lib/cornerButton.mjs';

// At 800 × 600 the cards of the right column pass under the shortcuts button in the corner.
test('the corner button never lies over a card’s button: clicks there reach the card', async ({
  page,
}) => {
  await openSeeded(page, 'zh');
  const corner = page.locator('.shortcut-help-button');
  const accept = (message: string) =>
    page.once('dialog', (dialog) => {
      expect(dialog.message()).toBe(message);
      void dialog.accept();
    });

  // Scrolled to the end, the lowest card's delete button and the corner button are both reached.
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  const end = await page.evaluate(cornerPoints);
  await expect.poll(() => page.evaluate(reachedAt, end.corner)).toBe('corner');
  expect(await page.evaluate(reachedAt, end.lastDelete)).toBe(`${end.lastName}: 删除`);
  await page.mouse.click(end.corner.x, end.corner.y);
  await page.getByRole('dialog', { name: '键盘快捷键' }).getByRole('button').click();
  await expect(page.getByRole('dialog')).toHaveCount(0);

  // A delete button resting under the corner: the button steps aside and the click deletes.
  const under = await page.evaluate(scrollDeleteUnderCorner);
  expect(under).not.toBeNull();
  const { point, name } = under!;
  await expect.poll(() => page.evaluate(reachedAt, point)).toBe(`${name}: 删除`);
  await expect(corner).toHaveCSS('opacity', '0');
  accept('确定删除该物品？');
  await page.mouse.click(point.x, point.y);
  await expect(page.locator('.item-card h3').getByText(name, { exact: true })).toHaveCount(0);
  await expect(page.getByRole('dialog')).toHaveCount(0);

  // Back at the end the footer lies under it, and it shows again.
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await expect(corner).toHaveCSS('opacity', '1');
});
