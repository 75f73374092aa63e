import { expect, test, type Page } from '@playwright/test';
import { libraryKey } from '../../../tests/lib/library.mjs';
import { fakeHost, type FakeHost } from '../support/fakeHost';
import { openWithLibrary } from './seededPage';

const library = {
  counters: { item: 1, tag: 0 },
  items: [{ _id: 1, name: '红楼梦', type: '书籍', image: '' }],
  tags: [],
  types: ['书籍'],
  meta: { defaultsSeeded: true },
};

// Answers the page's requests under /.host/ as the desktop host does, and announces the host
// with the location it holds at each start, as the host's start-up script does.
async function serveHost(page: Page): Promise<FakeHost> {
  const host = fakeHost();
  // One window: nothing to tell of its own writes.
  host.windows = [];
  await page.addInitScript(() => {
    const location = sessionStorage.getItem('fake-host-location') ?? 'web';
    Object.assign(globalThis, { curiothequeHost: Object.freeze({ files: true, location }) });
  });
  await page.route('**/.host/**', async (route) => {
    const request = route.request();
    const url = new URL(request.url());
    const response = await host.fetch(url.pathname + url.search, {
      method: request.method(),
      headers: await request.allHeaders(),
      body: request.postData() ?? undefined,
    });
    await route.fulfill({
      status: response.status,
      headers: Object.fromEntries(response.headers),
      body: Buffer.from(await response.arrayBuffer()),
    });
  });
  return host;
}

async function restart(page: Page, host: FakeHost) {
  await page.evaluate(
    (location) => sessionStorage.setItem('fake-host-location', location),
    host.location,
  );
  await page.reload();
}

async function openStorage(page: Page) {
  await page.getByRole('button', { name: 'Manage', exact: true }).click();
  return page.getByRole('dialog', { name: 'Storage' });
}

test('a plain browser offers no library file and asks nothing of a host', async ({ page }) => {
  const asked: string[] = [];
  page.on('request', (request) => {
    if (new URL(request.url()).pathname.startsWith('/.host/')) asked.push(request.url());
  });
  await openWithLibrary(page, library, 'en');
  await expect(page.locator('.item-card')).toHaveCount(1);
  const dialog = await openStorage(page);
  await expect(dialog.locator('.storage-compact-preference')).toBeVisible();
  await expect(dialog.locator('.storage-library-place')).toHaveCount(0);
  expect(asked).toEqual([]);
});

test('the library moves to a file of the host, grows there, and moves back', async ({ page }) => {
  const host = await serveHost(page);
  await openWithLibrary(page, library, 'en');
  const text = await page.evaluate((key) => localStorage.getItem(key), libraryKey);
  let dialog = await openStorage(page);
  await expect(dialog.locator('.storage-library-place-text')).toHaveText(
    'Moves the library into a file on this computer, free of the 5 MB web-storage limit, so it can hold more covers and items: /data/library/curiotheque.json',
  );
  await dialog.locator('.storage-move-to-file').click();
  await expect(dialog.locator('.storage-library-place-done')).toHaveText(
    'The library is now kept in a file.',
  );
  expect(host.files.get('curiotheque.json')).toBe(text);
  await expect(page.locator('.storage-meter-text')).toHaveText(
    /^Library file \d+ B, .* free on disk$/,
  );

  await restart(page, host);
  await expect(page.locator('.item-card')).toHaveCount(1);
  expect(await page.evaluate((key) => localStorage.getItem(key), libraryKey)).toBeNull();

  dialog = await openStorage(page);
  await expect(dialog.locator('.storage-library-place-text')).toHaveText(
    'The library is kept in a file: /data/library/curiotheque.json',
  );
  await dialog.locator('.storage-move-to-web').click();
  await expect(dialog.locator('.storage-library-place-done')).toHaveText(
    'The library is now kept in web storage.',
  );
  expect(host.location).toBe('web');
  await restart(page, host);
  await expect(page.locator('.item-card')).toHaveCount(1);
  expect(host.files.has('curiotheque.json')).toBe(false);
});
