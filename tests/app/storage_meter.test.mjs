import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSandbox, pageReadyScript } from './lib/app.mjs';

const storageKey = 'curiotheque_data';
const quotaBytes = 5 * 1024 * 1024;
const instant = '2024-05-01T00:00:00.000Z';

// A library as the app keeps it: Chinese type names, so WebKit charges two bytes a UTF-16 unit.
const library = {
  counters: { item: 2, tag: 0 },
  items: [
    { _id: 2, name: '相机', type: '其他', notes: 'n'.repeat(200_000), createdAt: instant },
    { _id: 1, name: 'Dune', type: '书籍', createdAt: instant },
  ],
  tags: [],
  types: ['书籍', '电子产品', '衣物', '收藏品', '其他'],
  meta: { defaultsSeeded: true },
};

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
    storageKey,
    JSON.stringify(stored),
    language,
  );
  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, { timeoutMs: 30_000, what: 'the page to reload' });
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

// Latin-1 filler in ever smaller pieces until the storage refuses even one character; gives the
// bytes that went in, keys included.
const fillScript = `
  let count = 0;
  let room = 0;
  for (let size = 1000000; size >= 1; size /= 10) {
    for (;;) {
      const key = 'filler-' + count;
      try {
        localStorage.setItem(key, 'x'.repeat(size));
      } catch {
        break;
      }
      count += 1;
      room += key.length + size;
    }
  }
  return room;`;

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
  }
});

test('the meter predicts the room left within 1 % of what WebKit takes, and warns when full', async () => {
  await reloadOver(library, 'en');
  const predicted = quotaBytes - (await meterState()).now;
  const taken = await app.session.execute(fillScript);
  const error = Math.abs(predicted - taken) / quotaBytes;
  console.log(
    `app: meter predicted ${predicted} bytes free, WebKit took ${taken} ` +
      `(error ${(error * 100).toFixed(4)} % of the limit)`,
  );
  assert.ok(error < 0.01, `error ${error}`);

  await app.session.call('POST', '/refresh', {});
  await app.session.waitFor(pageReadyScript, { timeoutMs: 30_000, what: 'the page to reload' });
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
