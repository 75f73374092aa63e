import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openSandbox, pageReadyScript } from '../lib/app.mjs';
import { browsingLibrary } from '../lib/browsingLibrary.mjs';
import { pressComposing } from '../lib/composingKey.mjs';
import { cornerPoints, reachedAt, scrollDeleteUnderCorner } from '../lib/cornerButton.mjs';
import { waitUntil } from '../lib/processes.mjs';
import { libraryKey } from '../lib/library.mjs';
import {
  cardColumns,
  cardNamesOnceComplete,
  chooseAndLook,
  longListNames,
  longListSize,
  longListText,
  searchAndLook,
  watchCardsAtKeys,
} from '../lib/longList.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';
import { manyItemsLibraryText } from '../lib/manyItemsLibrary.mjs';
import { shortcutList } from '../lib/shortcutList.mjs';
import { finishDay, paceLibrary } from '../lib/paceLibrary.mjs';
import { keptInputTexts } from '../lib/keptInput.mjs';
import { trackedBookLibrary } from '../lib/trackedBook.mjs';
import { fillStorage, removeFillers } from '../lib/storageFiller.mjs';
import { typedSearch, watchSearchInput } from '../lib/typedSearch.mjs';
import { undoLibrary } from '../lib/undoLibrary.mjs';

// The pace line, the duplicate warning, undo, the keyboard, the search and a long list, in WebKit,
// in one app start.
const waitLong = { timeoutMs: 30_000 };

const sandbox = await openSandbox();
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(() => sandbox.dispose());

function run(script, ...args) {
  return app.session.execute(script, ...args);
}

const openWith = (library, language) => reopenWith(app.session, JSON.stringify(library), language);

const paceNames = { book: '沙丘', device: 'Kindle' };

const paceLinesScript = `return [...document.querySelectorAll('.progress-pace p')].map((line) => line.textContent)`;

const paceCases = [
  {
    language: 'zh',
    locale: 'zh-CN',
    track: '跟踪进度',
    update: '更新进度',
    pace: (points) => `近 30 天速度：每天 ${points} 个百分点`,
    finish: (date) => `按当前速度，预计 ${date} 完成`,
    stalled: ['停滞 45 天'],
    noChart: '数据不足，无法生成图表',
  },
  {
    language: 'en',
    locale: 'en-US',
    track: 'Track Progress',
    update: 'Update Progress',
    pace: (points) => `Pace over the last 30 days: ${points} points a day`,
    finish: (date) => `At this pace: done by ${date}`,
    stalled: ['No progress for 45 days'],
    noChart: 'Not enough data for chart',
  },
];

for (const t of paceCases) {
  test(`the tracker tells the pace and follows a recorded value (${t.language})`, async () => {
    await openWith(paceLibrary(Date.now(), paceNames), t.language);
    await app.user.pressIn('.item-card', 'h3', '沙丘', t.track);
    await app.user.sees(paceLinesScript, [
      t.pace('+2'),
      t.finish(await app.session.evaluate(finishDay, { locale: t.locale, from: 20, perDay: 2 })),
    ]);
    const field = await app.user.find('.progress-input-row input[type=number]');
    await run(`arguments[0].select()`, field);
    await app.session.sendKeys(field, '40');
    await app.user.press('.progress-submit', t.update);
    await app.user.sees(paceLinesScript, [
      t.pace('+4'),
      t.finish(await app.session.evaluate(finishDay, { locale: t.locale, from: 40, perDay: 4 })),
    ]);
    await app.user.press('.progress-header button');

    await app.user.pressIn('.item-card', 'h3', '三体', t.track);
    await app.user.sees(paceLinesScript, t.stalled);
    await app.user.press('.progress-header button');
    // A single entry: the trend card's empty block says so, and no pace box repeats it.
    await app.user.pressIn('.item-card', 'h3', 'Kindle', t.track);
    await app.user.sees(
      `const trend = [...document.querySelectorAll('.progress-card')].at(-1);
      return [trend?.querySelector('h3 + .progress-empty:last-child')?.textContent ?? null,
        document.querySelectorAll('.progress-pace').length]`,
      [t.noChart, 0],
    );
    await app.user.press('.progress-header button');
  });
}

const duplicateCases = [
  {
    language: 'zh',
    add: '新增物品',
    create: '创建',
    warning: '已有同名物品：Kindle（电子产品）',
  },
  {
    language: 'en',
    add: 'Add Item',
    create: 'Create',
    warning: 'You already have “Kindle” (电子产品)',
  },
];

for (const t of duplicateCases) {
  test(`the editor warns of a name already held and saves anyway (${t.language})`, async () => {
    await openWith(paceLibrary(Date.now(), paceNames), t.language);
    await app.user.press('.header-controls .btn-primary', t.add);
    const name = await app.user.find('.item-form-grid input[type=text]');
    await app.session.sendKeys(name, ' ＫＩＮＤＬＥ ');
    await app.user.sees(
      `return document.querySelector('.item-form-duplicate')?.textContent ?? null`,
      t.warning,
    );
    // A row of its own between the name field and the row after it, starting where the name does.
    assert.deepEqual(
      await run(
        `const name = arguments[0].getBoundingClientRect();
        const warning = document.querySelector('.item-form-duplicate').getBoundingClientRect();
        const next = document.querySelectorAll('.item-form-field')[2].getBoundingClientRect();
        return [warning.top >= name.bottom, warning.bottom <= next.top, warning.left - name.left]`,
        name,
      ),
      [true, true, 0],
    );
    await app.session.sendKeys(name, 'x');
    await app.user.sees(`return document.querySelector('.item-form-duplicate') === null`, true);
    await app.session.sendKeys(name, '\uE003');
    await app.user.sees(`return document.querySelector('.item-form-duplicate') !== null`, true);
    await app.user.press('.item-form-btn-primary', t.create);
    await app.user.sees(`return document.querySelector('.item-form-overlay') === null`, true);
    assert.deepEqual(
      (await app.user.stored()).items.map((item) => item.name),
      ['ＫＩＮＤＬＥ', '沙丘', '三体', 'Kindle'],
    );
  });
}

const namesScript = `return [...document.querySelectorAll('.item-card h3')].map((name) => name.textContent)`;
const noticeScript = `const notice = document.querySelector('.undo-notice[role="status"]');
  return notice === null ? null : {
    text: notice.querySelector('.undo-notice-text').textContent,
    problem: notice.querySelector('.undo-notice-problem')?.textContent ?? null,
  }`;
const storedTextScript = `return localStorage.getItem('${libraryKey}')`;

// A click can miss while the page settles after a reload and then opens no confirmation; it is
// given again only when none has opened, never over an open one.
async function deleteCard(name, label) {
  for (let attempt = 1; ; attempt += 1) {
    await app.user.pressIn('.item-card', 'h3', name, label);
    try {
      await app.session.waitForAlert(attempt < 3 ? 10_000 : 30_000);
      break;
    } catch (error) {
      if (error.code !== 'no such alert' || attempt === 3) throw error;
    }
  }
  await app.session.acceptAlert();
  await waitUntil(async () => !(await run(namesScript)).includes(name), {
    ...waitLong,
    what: `${name} to go`,
  });
}

test('a delete is taken back in WebKit, also after storage ran full, and a reload ends the offer', async () => {
  await openWith(undoLibrary, 'zh');
  await app.user.sees(namesScript, ['Walkman', '沙丘', 'Kindle']);
  const before = await run(storedTextScript);

  await deleteCard('沙丘', '删除');
  await app.user.sees(noticeScript, { text: '已删除“沙丘”', problem: null });
  const afterDelete = await run(storedTextScript);
  await app.session.evaluate(fillStorage);
  await app.user.press('.undo-notice-undo', '撤销');
  const refused = await waitUntil(async () => (await run(noticeScript))?.problem ?? null, {
    ...waitLong,
    what: 'the storage message',
  });
  assert.match(refused, /^撤销失败，未丢失任何数据：.*quota/i);
  assert.equal(await run(storedTextScript), afterDelete);
  await app.session.evaluate(removeFillers);
  await app.user.press('.undo-notice-undo', '撤销');
  await app.user.sees(namesScript, ['Walkman', '沙丘', 'Kindle']);
  await app.user.sees(`return document.querySelector('.undo-notice') === null`, true);
  assert.equal(await run(storedTextScript), before);

  await deleteCard('Kindle', '删除');
  await app.user.sees(noticeScript, { text: '已删除“Kindle”', problem: null });
  await run(`window.oldPage = true; location.reload()`);
  await app.session.waitFor(`${pageReadyScript} && !window.oldPage`, {
    what: 'the page to be ready',
  });
  await app.user.sees(namesScript, ['Walkman', '沙丘']);
  assert.equal(await run(`return document.querySelector('.undo-notice')`), null);
});

test('a restore is taken back byte for byte in WebKit, also after storage ran full', async () => {
  // Text no save of the page writes: indented, with an escape, and larger than the backup.
  const earlier = JSON.stringify(undoLibrary, null, 2).replace('Walkman', 'Walk\\u006dan');
  await openWith(undoLibrary, 'en');
  await run(`localStorage.setItem(arguments[0], arguments[1])`, libraryKey, earlier);
  const backupPath = join(sandbox.root, 'backup.json');
  await writeFile(backupPath, JSON.stringify({ items: [{ _id: 9, name: 'Lamp' }], tags: [] }));
  await app.session.sendKeys(await app.user.find('.import-btn input[type=file]'), backupPath);
  assert.equal(await app.user.alert(), 'Import completed\n1 imported, 0 failed.');
  await app.user.sees(namesScript, ['Lamp']);
  await app.user.sees(noticeScript, {
    text: 'The library was replaced by the backup. Items now: 1',
    problem: null,
  });
  const restored = await run(storedTextScript);

  await app.session.evaluate(fillStorage);
  await app.user.press('.undo-notice-undo', 'Undo');
  const refused = await waitUntil(async () => (await run(noticeScript))?.problem ?? null, {
    ...waitLong,
    what: 'the storage message',
  });
  assert.match(refused, /^Undo failed, nothing was lost: .*quota/i);
  assert.equal(await run(storedTextScript), restored);
  await app.session.evaluate(removeFillers);
  await app.user.press('.undo-notice-undo', 'Undo');
  await app.user.sees(namesScript, ['Walkman', '沙丘', 'Kindle']);
  assert.equal(await run(storedTextScript), earlier);
});

// Keys as the keyboard sends them, through the driver's input actions.
const keys = { ctrl: '\uE009', escape: '\uE00C', enter: '\uE007' };

async function pressKeys(...pressed) {
  const down = pressed.map((value) => ({ type: 'keyDown', value }));
  const up = pressed.reverse().map((value) => ({ type: 'keyUp', value }));
  await app.session.call('POST', '/actions', {
    actions: [{ type: 'key', id: 'keyboard', actions: [...down, ...up] }],
  });
  await app.session.call('DELETE', '/actions');
}

const focusedScript = `const active = document.activeElement;
  return active === null ? null : active.type === 'search' ? 'search' : active.tagName.toLowerCase() + (active.type ? ':' + active.type : '')`;
const dialogsScript = `return [...document.querySelectorAll('[role="dialog"][aria-modal="true"]')]
  .map((dialog) => dialog.className)`;

const shortcutListScript = `const list = document.querySelector('[role="dialog"] .shortcut-help-list');
  return list === null ? null : [...list.children].map((row) =>
    [row.querySelector('dt').textContent, row.querySelector('dd').textContent])`;

for (const language of ['zh', 'en']) {
  test(`the shortcuts are listed on demand in WebKit, the footer stays last (${language})`, async () => {
    await openWith(paceLibrary(Date.now(), paceNames), language);
    assert.deepEqual(
      await run(`const footer = document.querySelector('.app-footer').getBoundingClientRect();
        return [document.querySelector('p.shortcut-help'),
          Math.round(footer.bottom + window.scrollY) - document.documentElement.scrollHeight,
          getComputedStyle(document.querySelector('.shortcut-help-button')).position]`),
      [null, 0, 'fixed'],
    );
    await run(`document.activeElement?.blur()`);
    await pressKeys('?');
    await app.user.sees(shortcutListScript, shortcutList[language]);
    await pressKeys(keys.escape);
    await app.user.sees(dialogsScript, []);
    await app.user.press('.shortcut-help-button');
    await app.user.sees(shortcutListScript, shortcutList[language]);
    await app.user.press('.modal-overlay .type-modal-header button');
    await app.user.sees(dialogsScript, []);
  });
}

test('every shortcut works in WebKit and none while composing', async () => {
  await openWith(paceLibrary(Date.now(), paceNames), 'en');

  await run(`document.activeElement?.blur()`);
  await pressKeys('/');
  await app.user.sees(focusedScript, 'search');
  assert.equal(await run(`return document.activeElement.value`), '');
  await run(`document.querySelector('.item-card button').focus()`);
  await pressKeys(keys.ctrl, 'f');
  await app.user.sees(focusedScript, 'search');
  await run(`document.querySelector('.item-card button').focus()`);
  await app.session.evaluate(pressComposing, '/');
  assert.equal(await run(focusedScript), 'button:button');

  await pressKeys(keys.ctrl, 'n');
  await app.user.sees(dialogsScript, ['item-form-overlay']);
  await app.user.press('.item-form-outline-btn', 'Select Tags');
  await app.user.sees(dialogsScript, ['item-form-overlay', 'tag-manager-overlay']);
  await app.session.evaluate(pressComposing, 'Escape');
  assert.equal((await run(dialogsScript)).length, 2);
  await pressKeys(keys.escape);
  await app.user.sees(dialogsScript, ['item-form-overlay']);
  await pressKeys(keys.escape);
  await app.user.sees(dialogsScript, []);

  await app.user.pressIn('.item-card', 'h3', '沙丘', 'Track Progress');
  const field = await app.user.find('.progress-input-row input[type=number]');
  await run(`arguments[0].select()`, field);
  await app.session.sendKeys(field, '55');
  await app.session.evaluate(pressComposing, 'Enter');
  const entries = `return document.querySelectorAll('.progress-history-item').length`;
  assert.equal(await run(entries), 2);
  await app.session.sendKeys(field, keys.enter);
  await app.user.sees(entries, 3);
  assert.equal((await app.user.stored()).items[0].progress, 55);
  await pressKeys(keys.escape);
  await app.user.sees(dialogsScript, []);
});

// Escape over typed work asks in the page's language; the answer decides, and work recorded or
// never typed is closed at once.
for (const language of ['zh', 'en']) {
  test(`Escape asks before it throws typed work away in WebKit (${language})`, async () => {
    await openWith(trackedBookLibrary, language);
    const { discard } = keptInputTexts[language];
    // The key's action ends only once the question it raised is answered.
    const escapeAnswering = async (accept) => {
      const pressed = pressKeys(keys.escape);
      assert.equal(await app.session.waitForAlert(30_000), discard);
      await (accept ? app.session.acceptAlert() : app.session.dismissAlert());
      await pressed;
    };
    const notes = '.item-form-panel textarea';

    await pressKeys(keys.ctrl, 'n');
    await app.user.type(await app.user.find(notes), 'a gift');
    await escapeAnswering(false);
    assert.deepEqual(await run(dialogsScript), ['item-form-overlay']);
    assert.equal(await run(`return document.querySelector(arguments[0]).value`, notes), 'a gift');
    await escapeAnswering(true);
    await app.user.sees(dialogsScript, []);

    await app.user.pressIn(
      '.item-card',
      'h3',
      'Dune',
      language === 'zh' ? '跟踪进度' : 'Track Progress',
    );
    const field = await app.user.find('.progress-input-row input[type=number]');
    await run(`arguments[0].select()`, field);
    await app.session.sendKeys(field, '60');
    await escapeAnswering(false);
    assert.equal(await run(`return arguments[0].value`, field), '60');
    await app.session.sendKeys(field, keys.enter);
    await app.user.sees(`return document.querySelectorAll('.progress-history-item').length`, 2);
    await pressKeys(keys.escape);
    await app.user.sees(dialogsScript, []);
    assert.equal((await app.user.stored()).items[0].progress, 60);
  });
}

test('with 20 items the cards and the count line follow each typed character at once in WebKit', async () => {
  await openWith(JSON.parse(manyItemsLibraryText(20)), 'en');
  await app.user.sees(`return document.querySelectorAll('.item-card').length`, 20);
  await app.session.evaluate(watchSearchInput);
  const field = await app.user.find('.filters-panel input[type=search]');
  await app.session.sendKeys(field, typedSearch.text + '\uE003'.repeat(typedSearch.backspaces));
  await app.user.sees(`return window.seenInputs.length`, typedSearch.seen.length);
  assert.deepEqual(await run(`return window.seenInputs`), typedSearch.seen);
});

// The names on the cards once all 5,000 are drawn: that takes WebKit seconds on a loaded machine.
const completeNames = () =>
  app.session.waitFor(`return (${cardNamesOnceComplete})(${longListSize})`, {
    timeoutMs: 90_000,
    what: `all ${longListSize} cards`,
  });
const countLine = `return document.querySelector('.items-topbar p').textContent`;
const emptyBox = `return document.querySelector('.empty-box') !== null`;

test('with 5,000 items the count is final at once and every card comes, in order, in WebKit', async () => {
  await reopenWith(app.session, longListText(), 'en');
  assert.equal(await run(countLine), `${longListSize} total`);
  assert.deepEqual(await completeNames(), longListNames.createdAt);

  await app.session.evaluate(searchAndLook, 'no such item');
  await app.session.waitFor(emptyBox, { timeoutMs: 90_000, what: 'the empty list' });
  const emptied = await app.session.evaluate(searchAndLook, '');
  assert.equal(emptied.countLine, `${longListSize} total`);
  const first = emptied.columns.length;
  assert.ok(first > 0 && first < longListSize, `${first} cards at first`);
  assert.deepEqual(await completeNames(), longListNames.createdAt);
  // The first cards stay in the column they were first drawn in.
  assert.deepEqual((await app.session.evaluate(cardColumns)).slice(0, first), emptied.columns);

  // In a new order the first cards come first, then the rest.
  const sorted = await app.session.evaluate(chooseAndLook, ['Sort by', 'progress']);
  assert.ok(sorted.length > 0 && sorted.length < longListSize, `${sorted.length} cards at first`);
  assert.deepEqual(sorted, longListNames.progress.slice(0, sorted.length));
  assert.deepEqual(await completeNames(), longListNames.progress);
});

test('a key typed while the cards are still coming lands, and the list follows the final text, in WebKit', async () => {
  await reopenWith(app.session, longListText(), 'en');
  await completeNames();
  await app.session.evaluate(searchAndLook, 'no such item');
  await app.session.waitFor(emptyBox, { timeoutMs: 90_000, what: 'the empty list' });
  await app.session.evaluate(watchCardsAtKeys);
  await app.session.evaluate(searchAndLook, '');
  await app.session.sendKeys(await app.user.find('.filters-panel input[type=search]'), '4999');
  await app.user.sees(`return document.querySelector('input[type=search]').value`, '4999');
  const [firstKeyCards] = await run(`return window.cardsAtKeys`);
  assert.ok(firstKeyCards < longListSize, `${firstKeyCards} cards when the first key came`);
  await app.session.waitFor(
    `return [...document.querySelectorAll('.item-card h3')].map((name) => name.textContent).join() === 'Item 4999'`,
    { timeoutMs: 90_000, what: 'the one matching card' },
  );
  assert.equal(await run(countLine), '1 total');
});

// A press at a point of the window, as the mouse sends it.
async function clickAt({ x, y }) {
  await app.session.call('POST', '/actions', {
    actions: [
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', origin: 'viewport', x, y, duration: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      },
    ],
  });
  await app.session.call('DELETE', '/actions');
}

const reaches = (point, expected) =>
  waitUntil(async () => (await app.session.evaluate(reachedAt, point)) === expected, {
    what: `a click at ${point.x}, ${point.y} to reach ${expected}`,
  });

test('the corner button never lies over a card’s button in WebKit: clicks there reach the card', async () => {
  await openWith(browsingLibrary, 'zh');
  // The cover loads when it comes into view and makes its card taller: load it first.
  await run(`window.scrollTo(0, document.documentElement.scrollHeight)`);
  await app.session.waitFor(`return [...document.images].every((image) => image.complete)`);

  await run(`window.scrollTo(0, document.documentElement.scrollHeight)`);
  const end = await app.session.evaluate(cornerPoints);
  await reaches(end.corner, 'corner');
  assert.equal(await app.session.evaluate(reachedAt, end.lastDelete), `${end.lastName}: 删除`);
  await clickAt(end.corner);
  await app.user.sees(shortcutListScript, shortcutList.zh);
  await app.user.press('.modal-overlay .type-modal-header button');
  await app.user.sees(dialogsScript, []);

  const under = await app.session.evaluate(scrollDeleteUnderCorner);
  assert.ok(under, 'a delete button brought under the corner');
  await reaches(under.point, `${under.name}: 删除`);
  await clickAt(under.point);
  assert.equal(await app.user.alert(), '确定删除该物品？');
  await app.user.sees(
    `return [...document.querySelectorAll('.item-card h3')].some((name) => name.textContent === arguments[0])`,
    false,
    under.name,
  );
});
