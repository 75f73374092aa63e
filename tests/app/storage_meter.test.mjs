import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSandbox, pageReadyScript } from '../lib/app.mjs';
import { libraryDocument, libraryKey } from '../lib/library.mjs';
import {
  changeCoverElsewhere,
  chooseDrawnCover,
  photo,
  storePhotoCovers,
} from '../lib/coverPictures.mjs';
import { fillStorage } from '../lib/storageFiller.mjs';

const quotaBytes = 5 * 1024 * 1024;
const instant = '2024-05-01T00:00:00.000Z';

// A library as the app keeps it: Chinese type names, so WebKit charges two bytes a UTF-16 unit.
const library = libraryDocument({
  items: [
    {
      _id: 2,
      name: '相机',
      type: '其他',
      notes: 'n'.repeat(200_000),
      createdAt: instant,
    },
    { _id: 1, name: 'Dune', type: '书籍', createdAt: instant },
  ],
});

const sandbox = await openSandbox();
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(() => sandbox.dispose());

async function reloadOver(stored, language) {
  await app.session.execute(
    `localStorage.clear();
    localStorage.setItem(arguments[0], arguments[1]);
    localStorage.setItem('language', arguments[2]);`,
    libraryKey,
    JSON.stringify(stored),
    language,
  );
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, {
    timeoutMs: 30_000,
    what: 'the page to reload',
  });
}

function meterState() {
  return app.session.execute(`
    const meter = document.querySelector('.storage-meter[role=meter]');
    return meter && {
      now: Number(meter.getAttribute('aria-valuenow')),
      min: meter.getAttribute('aria-valuemin'),
      max: Number(meter.getAttribute('aria-valuemax')),
      text: meter.textContent,
      label: meter.getAttribute('aria-label'),
      warning: meter.classList.contains('storage-meter-warning'),
    };`);
}

// What the test itself finds stored, charged by WebKit's measured rule.
const chargedScript = `
  const bytes = (text) => (/[^\\u0000-\\u00ff]/.test(text) ? 2 : 1) * text.length;
  return Object.keys(localStorage)
    .reduce((sum, key) => sum + bytes(key) + bytes(localStorage.getItem(key)), 0);`;

// The heading and the count line as they are without the meter: their sizes, nothing between
// them, and the meter's row no taller than the count line.
const topBarScript = `
  const block = document.querySelector('.items-topbar > div');
  const [heading, count] = [...block.children];
  const box = (element) => element.getBoundingClientRect();
  const tenths = (length) => Math.round(length * 10) / 10;
  const fontSize = (element) => Math.round(parseFloat(getComputedStyle(element).fontSize) * 100) / 100;
  return {
    sizes: [heading, count].map(fontSize),
    gap: tenths(box(count).top - box(heading).bottom),
    extra: tenths(box(block).height - box(heading).height - box(count).height),
  };`;

test('the meter reads the storage as WebKit charges it, in both languages', async () => {
  for (const [language, label, text] of [
    ['zh', '存储空间', /^已用 \d+\.\d KB \/ 5\.00 MB$/],
    ['en', 'Storage', /^\d+\.\d KB of 5\.00 MB used$/],
  ]) {
    await reloadOver(library, language);
    const meter = await meterState();
    assert.equal(meter.now, await app.session.execute(chargedScript));
    assert.ok(meter.now > 400_000, `${meter.now}: the library counts two bytes a unit`);
    assert.equal(meter.min, '0');
    assert.equal(meter.max, quotaBytes);
    assert.equal(meter.label, label);
    assert.match(meter.text, text);
    assert.equal(meter.warning, false);
    assert.deepEqual(await app.session.execute(topBarScript), {
      sizes: [19.2, 14.08],
      gap: 0,
      extra: 0,
    });
  }
});

test('the meter predicts the room left within 1 % of what WebKit takes, and warns when full', async () => {
  await reloadOver(library, 'en');
  const predicted = quotaBytes - (await meterState()).now;
  // Latin-1 filler, charged a byte a character.
  const taken = await app.session.evaluate(fillStorage);
  const error = Math.abs(predicted - taken) / quotaBytes;
  console.log(
    `app: meter predicted ${predicted} bytes free, WebKit took ${taken} ` +
      `(error ${(error * 100).toFixed(4)} % of the limit)`,
  );
  assert.ok(error < 0.01, `error ${error}`);

  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, {
    timeoutMs: 30_000,
    what: 'the page to reload',
  });
  const full = await meterState();
  assert.equal(full.warning, true);
  assert.equal(full.now, await app.session.execute(chargedScript));
  assert.ok(full.now / quotaBytes > 0.99, `${full.now}`);
  assert.equal(full.text, '5.00 MB of 5.00 MB used');
});

test('the meter follows an item added through the form', async () => {
  await reloadOver(library, 'zh');
  const before = (await meterState()).now;
  await app.session.click(await app.session.find('.header-controls button.btn-primary'));
  const nameField = await app.session.waitFor(
    `return document.querySelector('.item-form-panel input[type=text][required]')`,
    { what: 'the editor' },
  );
  await app.session.sendKeys(nameField, '台灯');
  await app.session.click(await app.session.find('.item-form-btn-primary'));
  await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 3`, {
    what: 'the new card',
  });
  const after = await meterState();
  assert.equal(after.now, await app.session.execute(chargedScript));
  assert.ok(after.now > before);
});

// Fills the storage with Latin-1 filler until about `free` bytes are left.
const leaveFreeScript = `
  const bytes = (text) => (/[^\\u0000-\\u00ff]/.test(text) ? 2 : 1) * text.length;
  const used = Object.keys(localStorage)
    .reduce((sum, key) => sum + bytes(key) + bytes(localStorage.getItem(key)), 0);
  localStorage.setItem('filler', 'x'.repeat(${quotaBytes} - used - arguments[0] - 6));`;

async function openEditorWithName(name) {
  await app.session.click(await app.session.find('.header-controls button.btn-primary'));
  const nameField = await app.session.waitFor(
    `return document.querySelector('.item-form-panel input[type=text][required]')`,
    { what: 'the editor' },
  );
  await app.session.sendKeys(nameField, name);
}

async function shownText(selector, pattern) {
  return app.session
    .waitFor(
      `const line = document.querySelector(${JSON.stringify(selector)});
    return line && new RegExp(${JSON.stringify(pattern)}).test(line.textContent) && line.textContent;`,
      { timeoutMs: 60_000, what: `${selector} to read ${pattern}` },
    )
    .catch(async (error) => {
      const shown = await app.session.execute(
        `return document.querySelector('.image-upload-root')?.textContent`,
      );
      throw new Error(`${error.message}; the picker shows: ${shown}`);
    });
}

// The picker's lines top to bottom: its own first, the room left and the compact cover after them.
const pickerLinesScript = `return [...document.querySelector('.image-upload-root').children]
  .map((line) => line.className.split(' ')[0])`;

function previewJpegBytes() {
  return app.session.execute(`
    const source = document.querySelector('.image-upload-preview-img').getAttribute('src');
    const payload = source.slice(source.indexOf(',') + 1);
    return source.startsWith('data:image/jpeg;base64,') &&
      payload.length * 3 / 4 - (payload.endsWith('==') ? 2 : payload.endsWith('=') ? 1 : 0);`);
}

test('the cover picker tells the room a photo leaves, and offers the compact cover when it does not fit', async () => {
  await reloadOver(library, 'en');
  // A blank name, so that asking for a generated cover shows the error line too.
  await openEditorWithName(' ');
  await app.session.evaluate(chooseDrawnCover, photo);
  await shownText('.image-upload-room', '^\\d\\.\\d\\d MB of 5\\.00 MB left after saving$');
  await app.session.click(await app.session.find('.image-upload-btn-soft'));
  await shownText('.image-upload-error', '^Please enter item name first\\.$');
  assert.deepEqual(await app.session.execute(pickerLinesScript), [
    'image-upload-preview',
    'image-upload-actions',
    'image-upload-tip',
    'image-upload-info',
    'image-upload-error',
    'image-upload-room',
    'image-upload-compact-toggle',
  ]);
  await app.session.click(await app.session.find('.item-form-close'));

  await reloadOver(library, 'zh');
  await app.session.execute(leaveFreeScript, 60_000);
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, {
    timeoutMs: 30_000,
    what: 'the page to reload',
  });
  await openEditorWithName('相机');
  await app.session.evaluate(chooseDrawnCover, photo);
  await shownText(
    '.image-upload-room-short p',
    '^存储空间不足：此封面超出 \\d+\\.\\d+ [KM]B，保存会失败。 可改用小封面，或保留原图。$',
  );
  assert.ok((await previewJpegBytes()) > 16 * 1024, 'the full cover stays chosen');

  await app.session.click(await app.session.find('.image-upload-compact-offer'));
  await shownText('.image-upload-room-short p', '^保存后仅剩 \\d+\\.\\d KB，不到 5%。$');
  const compactBytes = await previewJpegBytes();
  assert.ok(compactBytes > 0 && compactBytes <= 16 * 1024, `${compactBytes} bytes`);
  await app.session.click(await app.session.find('.item-form-btn-primary'));
  await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 3`, {
    timeoutMs: 30_000,
    what: 'the card with the compact cover',
  });
  const stored = JSON.parse(
    await app.session.execute(`return localStorage.getItem(arguments[0])`, libraryKey),
  );
  assert.equal(stored.items[0].name, '相机');
  assert.match(stored.items[0].image, /^data:image\/jpeg;base64,/);
});

function storedCovers() {
  return app.session.execute(
    `return JSON.parse(localStorage.getItem(arguments[0])).items.map((item) => item.image)`,
    libraryKey,
  );
}

test('the storage dialog makes four photo covers compact in one go, leaving the SVG', async () => {
  await app.session.evaluate(storePhotoCovers, { key: libraryKey, language: 'zh' });
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, { timeoutMs: 30_000, what: 'the page to reload' });
  const before = await storedCovers();
  await app.session.click(await app.session.find('.storage-meter-open'));
  await shownText('.storage-compact-all p', '^4 个封面可改为小封面，约可释放 \\d+\\.\\d+ [KM]B。$');
  await app.session.click(await app.session.find('.storage-compact-all-button'));
  await shownText('.storage-compact-done', '^已改为小封面：4 个，释放 \\d+\\.\\d+ [KM]B。$');
  const after = await storedCovers();
  for (const cover of after.slice(0, 4)) {
    assert.match(cover, /^data:image\/jpeg;base64,/);
    assert.ok((cover.length - 23) * 0.75 <= 16 * 1024 + 2, `${cover.length} characters`);
  }
  assert.equal(after[4], before[4]);
  const beforeLength = before.slice(0, 4).join('').length;
  const freed = beforeLength - after.slice(0, 4).join('').length;
  assert.ok(freed / beforeLength > 0.9, `${freed} of ${beforeLength}`);
});

test('a cover changed elsewhere after the dialog read it is left as it is', async () => {
  await app.session.evaluate(storePhotoCovers, { key: libraryKey, language: 'en' });
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, { timeoutMs: 30_000, what: 'the page to reload' });
  const before = await storedCovers();
  await app.session.click(await app.session.find('.storage-meter-open'));
  await shownText('.storage-compact-all p', '^Covers that can be made compact: 4, ');
  await app.session.evaluate(changeCoverElsewhere, libraryKey);
  await app.session.click(await app.session.find('.storage-compact-all-button'));
  await shownText(
    '.storage-compact-done',
    '^Covers made compact: 3, \\d+\\.\\d+ [KM]B freed\\. Changed in another window and left as they are: 1\\.$',
  );
  const after = await storedCovers();
  assert.equal(after[1], before[4]);
  for (const index of [0, 2, 3]) {
    assert.match(after[index], /^data:image\/jpeg;base64,/);
    assert.ok(after[index].length < before[index].length / 10, `${after[index].length} characters`);
  }
});
