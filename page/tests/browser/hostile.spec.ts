import { expect, test, type Page } from '@playwright/test';
import { openSettled } from './seededPage';
import { startCountingServer } from '../../../tests/lib/countingServer.mjs';
import {
  historyNotes,
  hostileContent,
  mark,
  notes,
  pageTraces,
  tagNames,
} from '../../../tests/lib/hostileContent.mjs';
import { libraryKey } from '../../../tests/lib/library.mjs';

// A loopback server standing in for the wider network: markup from the data points at it, and so
// do two covers.
let server: Awaited<ReturnType<typeof startCountingServer>>;
let content: ReturnType<typeof hostileContent>;

test.beforeAll(async () => {
  server = await startCountingServer();
  content = hostileContent(server.base);
});

test.afterAll(() => server.close());

const allCovers = () => [...content.restoredItems, ...content.csvRows].map((item) => item.image);

// Picks a file in the header's import control and gives the message of the alert that follows.
async function importFile(page: Page, name: string, text: string): Promise<string> {
  const alert = new Promise<string>((resolve) => {
    page.once('dialog', (dialog) => {
      resolve(dialog.message());
      void dialog.accept();
    });
  });
  await page
    .locator('.import-btn input[type=file]')
    .setInputFiles({ name, mimeType: 'application/octet-stream', buffer: Buffer.from(text) });
  return alert;
}

// Network requests the page made beyond its own files, each with the kind of resource asked for.
// The engine also reports data: and javascript: addresses, which never reach a network.
function watchRequests(page: Page): { url: string; kind: string }[] {
  const made: { url: string; kind: string }[] = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    const own = url.origin === new URL(page.url()).origin;
    if (
      !url.protocol.startsWith('http') ||
      (own && /^\/(assets\/.*|vite\.svg)?$/.test(url.pathname))
    )
      return;
    made.push({ url: url.href, kind: request.resourceType() });
  });
  return made;
}

// The only requests allowed are the covers the data names, fetched as images.
async function expectUntouched(page: Page, made: { url: string; kind: string }[]) {
  expect(await page.evaluate(pageTraces)).toEqual({ marks: null, handlers: [], embedded: 0 });
  const covers = allCovers().map((image) => new URL(image, page.url()).href);
  for (const request of made) {
    expect(covers).toContain(request.url);
    expect(request.kind).toBe('image');
  }
  const coverPaths = covers
    .filter((url) => url.startsWith(server.base))
    .map((url) => new URL(url).pathname);
  for (const path of server.requests) expect(coverPaths).toContain(path);
  expect(page.context().pages()).toHaveLength(1);
  expect(new URL(page.url()).pathname).toBe('/');
}

function card(page: Page, name: string) {
  return page
    .locator('.item-card')
    .filter({ has: page.getByRole('heading', { level: 3, name, exact: true }) });
}

test.beforeEach(async ({ page }) => {
  server.requests.length = 0;
  await openSettled(page);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await expect(page.locator('.items-section')).toBeVisible();
  expect(await importFile(page, 'hostile.json', JSON.stringify(content.backup))).toBe(
    '导入完成\n导入 5 条，失败 0 条。',
  );
  expect(await importFile(page, 'hostile.csv', content.csvText)).toBe(
    '导入完成\n导入 2 条，失败 0 条。',
  );
});

test('markup from a backup and a CSV file lists as plain text and runs nothing', async ({
  page,
}) => {
  const made = watchRequests(page);
  const names = [...content.restoredItems, ...content.csvRows].map((item) => item.name);
  await expect(page.locator('.item-card h3')).toHaveCount(names.length);
  expect((await page.locator('.item-card h3').allTextContents()).sort()).toEqual(names.sort());
  const restored = card(page, content.restoredItems[0].name);
  await expect(restored.locator('.tag-pill')).toHaveText([tagNames[0]]);
  await expect(restored.locator('.item-body p').filter({ hasText: '状态' })).toHaveText(
    `状态: <iframe src="javascript:${mark('status-0')}"></iframe>`,
  );
  await expect(card(page, content.csvRows[0].name).locator('.tag-pill')).toHaveText(
    content.csvRows[0].tags.split('|'),
  );

  // Cards load their covers lazily: bring each into view and let it settle.
  const covers = page.locator('.item-card img');
  await expect(covers).toHaveCount(allCovers().length);
  for (const cover of await covers.all()) {
    await cover.scrollIntoViewIfNeeded();
    await expect.poll(() => cover.evaluate((image: HTMLImageElement) => image.complete)).toBe(true);
  }
  expect(
    (await covers.evaluateAll((images) => images.map((image) => image.getAttribute('src')))).sort(),
  ).toEqual(allCovers().sort());
  // Chromium, with no filter of the host's in front of it, fetches the two remote covers.
  expect([...new Set(server.requests)].sort()).toEqual(['/cover.png', '/csv-cover.png']);
  await expectUntouched(page, made);
});

test('the dialogs show the markup as text and the page stays usable', async ({ page }) => {
  const made = watchRequests(page);
  for (const { name, image } of content.restoredItems) {
    await card(page, name).getByRole('button', { name: '编辑' }).click();
    const editor = page.locator('.item-form-panel');
    await expect(editor.getByLabel('名称')).toHaveValue(name);
    await expect(editor.locator('textarea')).toHaveValue(notes);
    await expect(editor.locator('.item-tag-chip')).toHaveText([`${tagNames[0]}×`]);
    await expect(editor.locator('img.image-upload-preview-img')).toHaveAttribute('src', image);
    await editor.locator('.item-form-close').click();
    await expect(editor).toHaveCount(0);
  }

  const first = content.restoredItems[0].name;
  await card(page, first).getByRole('button', { name: '编辑' }).click();
  await page.locator('.item-form-outline-btn').click();
  const manager = page.locator('.tag-manager-panel');
  await expect(manager.locator('.tag-tree-line > span')).toHaveText(tagNames);
  await expect(manager.locator('.tag-add-form select option')).toHaveText([
    '无（顶级）',
    ...tagNames,
  ]);
  await manager.locator('.tag-manager-header button').click();
  await expect(manager).toHaveCount(0);
  await page.locator('.item-form-close').click();

  const typedNote = `<img src=x onerror="${mark('typed-note')}">`;
  await card(page, first).locator('.progress-block button').click();
  const tracker = page.locator('.progress-panel');
  await expect(tracker.locator('h2')).toHaveText(`${first} · 进度追踪`);
  await expect(tracker.locator('.progress-history-note')).toHaveText([...historyNotes].reverse());
  await tracker.locator('.progress-input-row input[type=number]').fill('75');
  await tracker.locator('.progress-note textarea').fill(typedNote);
  await tracker.locator('.progress-submit').click();
  await expect(tracker.locator('.progress-history-note')).toHaveText([
    typedNote,
    ...[...historyNotes].reverse(),
  ]);
  await tracker.locator('.progress-header button').click();
  await expect(tracker).toHaveCount(0);

  const typedType = `<img src=x onerror="${mark('typed-type')}">`;
  await page.locator('.filters-panel').getByRole('button', { name: '类型管理' }).click();
  await page.locator('.type-input input').fill(typedType);
  await page.locator('.type-input button').click();
  await expect(page.locator('.type-list').getByText(typedType, { exact: true })).toBeVisible();
  await page.locator('.type-modal-header button').click();
  await expect(page.locator('.type-modal')).toHaveCount(0);

  await page.getByRole('button', { name: '新增物品' }).click();
  await page.locator('.item-form-panel').getByLabel('名称').fill('Plain cup');
  await page.locator('.item-form-btn-primary').click();
  await expect(page.locator('.item-card h3', { hasText: 'Plain cup' })).toBeVisible();

  const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)!), libraryKey);
  const tracked = stored.items.find((item: { name: string }) => item.name === first);
  expect(tracked.progressHistory.at(-1)).toMatchObject({ progress: 75, notes: typedNote });
  expect(stored.types.at(-1)).toBe(typedType);
  expect(stored.items).toHaveLength(8);
  await expectUntouched(page, made);
});
