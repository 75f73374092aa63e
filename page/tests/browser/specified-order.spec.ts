import { expect as baseExpect, test, type Locator, type Page } from '@playwright/test';
import { openSeeded } from './seededPage';
import { fillStorage } from '../../../tests/lib/storageFiller.mjs';

// Compressing a picture takes seconds on a busy machine.
const expect = baseExpect.configure({ timeout: 30_000 });

// Features added to the page put their elements after the ones every view was built with, never
// between them: the page's outermost element, the editor's field grid and the cover picker are
// walked child by child while every added element is showing.

// The shell's children: the header, the main area, the footer and the open dialog, in this order;
// anything else comes after them.
function shellChildren(page: Page): Promise<string[]> {
  return page.locator('.app-shell').evaluate((shell) =>
    Array.from(shell.children, (child) => {
      const named: [string, string][] = [
        ['.app-header', 'header'],
        ['.app-main', 'main'],
        ['.app-footer', 'footer'],
        ['.item-form-overlay', 'editor'],
        ['.progress-overlay', 'tracker'],
        [':has(> .type-modal)', 'types'],
        [':has(> .storage-dialog)', 'storage'],
        ['.undo-notice', 'undo'],
      ];
      const found = named.find(([selector]) => child.matches(selector));
      return found ? found[1] : `${child.tagName.toLowerCase()}.${child.className}`;
    }),
  );
}

const shellOrder = ['header', 'main', 'footer', 'editor', 'tracker', 'types'];

// The shell's own children, in their order, come first; after them only added ones, which include
// all of `added`.
async function expectShellOrder(page: Page, added: string[]) {
  const children = await shellChildren(page);
  const own = children.filter((child) => shellOrder.includes(child));
  expect(children.slice(0, own.length)).toEqual(own);
  expect(own).toEqual(shellOrder.filter((child) => own.includes(child)));
  expect(children.slice(own.length)).toEqual(expect.arrayContaining(added));
}

// Deleting an item offers to take it back: the undo notice shows for ten seconds.
async function deleteItem(page: Page, name: string) {
  page.once('dialog', (dialog) => void dialog.accept());
  await page
    .locator('.item-card', { has: page.getByRole('heading', { name, exact: true }) })
    .getByRole('button', { name: 'Delete' })
    .click();
  await expect(page.locator('.undo-notice')).toBeVisible();
}

function pickerChildren(picker: Locator): Promise<string[]> {
  return picker.evaluate((root) =>
    Array.from(root.children, (child) =>
      Array.from(child.classList)
        .filter((name) => name.startsWith('image-upload-'))
        .join(' '),
    ),
  );
}

// The grid's children by their captions, the duplicate warning by its class.
function gridChildren(page: Page): Promise<string[]> {
  return page
    .locator('.item-form-grid')
    .evaluate((grid) =>
      Array.from(grid.children, (child) =>
        child.classList.contains('item-form-field')
          ? (child.firstElementChild?.textContent ?? '')
          : child.className,
      ),
    );
}

// A picture of coloured noise, handed to the cover chooser as a user's choice would be.
function chooseNoise(page: Page) {
  return page.locator('.image-upload-root input[type=file]').evaluate(async (input) => {
    const canvas = document.createElement('canvas');
    canvas.width = 400;
    canvas.height = 400;
    const context = canvas.getContext('2d')!;
    for (let y = 0; y < 400; y += 2) {
      for (let x = 0; x < 400; x += 2) {
        const [r, g, b] = [0, 0, 0].map(() => Math.floor(Math.random() * 256));
        context.fillStyle = `rgb(${r} ${g} ${b})`;
        context.fillRect(x, y, 2, 2);
      }
    }
    const blob = await new Promise<Blob>((done) => canvas.toBlob((made) => done(made!)));
    const transfer = new DataTransfer();
    transfer.items.add(new File([blob], 'noise.png', { type: 'image/png' }));
    (input as HTMLInputElement).files = transfer.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

// Chooses the picture as a compact cover, then asks for a generated cover without a name: the
// picker shows the info line, the error line and what saving leaves, all at once.
async function showEveryPickerLine(page: Page, room: string) {
  const picker = page.locator('.image-upload-root');
  await chooseNoise(page);
  await expect(picker.locator('.image-upload-info')).toHaveText(/^Compressed size: /);
  await expect(picker.locator(room)).toBeVisible();
  await expect(picker.locator('.image-upload-compact-note')).toBeVisible();
  await page.locator('.item-form-grid input[type=text]').first().fill('');
  await picker.getByRole('button', { name: 'Generate Cover' }).click();
  await expect(picker.locator('.image-upload-error')).toHaveText('Please enter item name first.');
  return picker;
}

const pickerOrder = [
  'image-upload-preview',
  'image-upload-actions',
  'image-upload-tip',
  'image-upload-info',
  'image-upload-error',
];

test('added elements come after the shell’s, the editor fields’ and the cover picker’s own', async ({
  page,
}) => {
  // The compact series gets any picture of this engine under its budget; encoding at full quality
  // stands in for one that does not, so the compact note shows.
  await page.addInitScript(() => {
    const toBlob = HTMLCanvasElement.prototype.toBlob;
    HTMLCanvasElement.prototype.toBlob = function (callback, type, quality) {
      toBlob.call(this, callback, type, type === 'image/jpeg' ? 1 : quality);
    };
  });
  await openSeeded(page, 'en');

  await deleteItem(page, 'Moleskine Notebook');
  await page.locator('.storage-meter-open').click();
  await expect(page.locator('.storage-dialog')).toBeVisible();
  await expectShellOrder(page, ['storage', 'undo']);
  await page.locator('.storage-dialog').getByRole('button', { name: 'Close' }).click();

  await deleteItem(page, '宜家书架');
  await page.getByRole('button', { name: 'Manage Types' }).click();
  await expect(page.locator('.type-modal')).toBeVisible();
  await expectShellOrder(page, ['undo']);
  await page.locator('.type-modal').getByRole('button', { name: 'Close' }).click();

  await deleteItem(page, 'Vintage Leica M3');
  await page.getByRole('button', { name: 'Track Progress' }).click();
  await expect(page.locator('.progress-panel')).toBeVisible();
  await expectShellOrder(page, ['undo']);
  await page.locator('.progress-header button').click();

  await deleteItem(page, '景德镇青花瓷瓶');
  await page.getByRole('button', { name: 'Add Item' }).click();
  await expect(page.locator('.item-form-panel')).toBeVisible();
  await expectShellOrder(page, ['undo']);

  await page.getByLabel('Save new pictures as compact covers').check();
  const picker = await showEveryPickerLine(page, '.image-upload-room');
  await page.locator('.item-form-grid input[type=text]').first().fill('Dune');
  await expect(page.locator('.item-form-duplicate')).toBeVisible();
  expect(await gridChildren(page)).toEqual([
    'Name Required',
    'Type Required',
    'Brand',
    'Author',
    'Manufacturer',
    'Purchase Date',
    'Price',
    'Progress (%)',
    'Status',
    'Cover Image',
    'Tags',
    'Notes',
    'item-form-duplicate',
  ]);
  expect(await pickerChildren(picker)).toEqual([
    ...pickerOrder,
    'image-upload-room',
    'image-upload-compact-note',
    'image-upload-compact-toggle',
  ]);
  await page.locator('.item-form-close').click();

  // With little room left, the tight-space warning stands where the room line stood.
  await page.evaluate(fillStorage, { leave: 150_000 });
  await page.reload();
  await page.getByRole('button', { name: 'Add Item' }).click();
  await showEveryPickerLine(page, '.image-upload-room-short');
  expect(await pickerChildren(picker)).toEqual([
    ...pickerOrder,
    'image-upload-room image-upload-room-short',
    'image-upload-compact-note',
    'image-upload-compact-toggle',
  ]);
});
