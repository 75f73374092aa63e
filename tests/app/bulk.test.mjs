import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { bulkActions, bulkLibrary, bulkProblems, selectedNames } from '../lib/bulkCases.mjs';
import { libraryKey } from '../lib/library.mjs';
import { waitUntil } from '../lib/processes.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';
import { fillStorage, removeFillers } from '../lib/storageFiller.mjs';

// Selecting many cards and changing them together, in WebKit, in one app start.
const shownNames = bulkLibrary.items.map((item) => item.name);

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

const keys = { ctrl: '\uE009', shift: '\uE008', escape: '\uE00C' };

async function pressKeys(...pressed) {
  const down = pressed.map((value) => ({ type: 'keyDown', value }));
  const up = pressed.reverse().map((value) => ({ type: 'keyUp', value }));
  await app.session.call('POST', '/actions', {
    actions: [{ type: 'key', id: 'keyboard', actions: [...down, ...up] }],
  });
  await app.session.call('DELETE', '/actions');
}

const boxScript = `return document.querySelector('.card-select[aria-label="' + arguments[0] + '"]')`;

// A click on a card's box, with Shift held when asked, as the mouse and keyboard send it.
async function clickBox(name, shift = false) {
  const element = await app.user.find(`.card-select[aria-label="${name}"]`);
  await run(`arguments[0].scrollIntoView({ block: 'center' })`, element);
  if (!shift) {
    await app.session.click(element);
    return;
  }
  await app.session.call('POST', '/actions', {
    actions: [
      {
        type: 'key',
        id: 'keyboard',
        actions: [
          { type: 'keyDown', value: keys.shift },
          { type: 'pause', duration: 0 },
          { type: 'pause', duration: 0 },
          { type: 'pause', duration: 0 },
          { type: 'keyUp', value: keys.shift },
        ],
      },
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pause', duration: 0 },
          { type: 'pointerMove', origin: element, x: 0, y: 0, duration: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
          { type: 'pause', duration: 0 },
        ],
      },
    ],
  });
  await app.session.call('DELETE', '/actions');
}

const selectedScript = `return [...document.querySelectorAll('.item-card.selected h3')].map((h) => h.textContent)`;
const countScript = `return document.querySelector('.bulk-count')?.textContent ?? null`;
const namesScript = `return [...document.querySelectorAll('.item-card h3')].map((h) => h.textContent)`;

async function selectRange() {
  await app.user.click('.select-mode-btn');
  await clickBox('Atlas');
  await clickBox('Cello', true);
  await app.user.sees(selectedScript, selectedNames);
}

async function runAction({ action, value }) {
  if (action === 'type') {
    await app.user.choose(await app.user.find('.bulk-type'), value);
  } else if (action === 'status') {
    await app.user.type(await app.user.find('.bulk-status'), value);
    await app.user.click('.bulk-status-apply');
  } else if (action === 'add tag') {
    await app.user.click('.bulk-tag-add');
    await app.user.pressIn('.tag-tree-line', 'span', value, '选择');
  } else if (action === 'remove tag') {
    await app.user.choose(await app.user.find('.bulk-tag-remove'), value);
  } else {
    await app.user.click('.bulk-delete');
    assert.equal(await app.user.alert(), '确定要删除选中的 3 项吗？');
  }
}

for (const action of bulkActions) {
  test(`${action.action} for a range of cards is stored for each and undone exactly`, async () => {
    await openWith(bulkLibrary, 'zh');
    await selectRange();
    assert.equal(await run(countScript), '已选 3 项');
    const before = await app.user.storedText();
    await runAction(action);
    await app.user.sees(
      `return arguments[0] !== localStorage.getItem(arguments[1])`,
      true,
      before,
      libraryKey,
    );
    assert.deepEqual(bulkProblems(JSON.parse(before), await app.user.stored(), action.changed), []);
    await app.user.press('.undo-notice-undo', '撤销');
    await app.user.sees(`return document.querySelector('.undo-notice') === null`, true);
    assert.equal(await app.user.storedText(), before);
    await app.user.sees(namesScript, shownNames);
  });
}

test('Ctrl+A selects every card and then none, Escape leaves the mode', async () => {
  await openWith(bulkLibrary, 'en');
  await app.user.click('.select-mode-btn');
  await run(`document.activeElement?.blur()`);
  await pressKeys(keys.ctrl, 'a');
  await app.user.sees(countScript, '5 selected');
  await pressKeys(keys.ctrl, 'a');
  await app.user.sees(countScript, null);
  await clickBox('Dune');
  await app.user.sees(selectedScript, ['Dune']);
  await pressKeys(keys.escape);
  await app.user.sees(`return document.querySelectorAll('.card-select').length`, 0);
  assert.equal(
    await run(`return document.querySelector('.select-mode-btn').getAttribute('aria-pressed')`),
    'false',
  );
});

test('a full storage refuses the change and says so; nothing is stored', async () => {
  await openWith(bulkLibrary, 'en');
  await selectRange();
  const before = await app.user.storedText();
  await app.session.evaluate(fillStorage, {});
  await app.user.type(await app.user.find('.bulk-status'), 'a status too long to fit');
  await app.user.click('.bulk-status-apply');
  const refusal = await app.user.find('.bulk-error');
  assert.match(await run(`return arguments[0].textContent`, refusal), /quota|exceeded|full/i);
  await app.session.evaluate(removeFillers);
  assert.equal(await app.user.storedText(), before);
  assert.equal(await run(countScript), '3 selected');
});

test('with the mode off the cards are as they were before it was on', async () => {
  await openWith(bulkLibrary, 'en');
  const gridScript = `return document.querySelector('.items-grid').outerHTML`;
  const untouched = await run(gridScript);
  await app.user.click('.select-mode-btn');
  await clickBox('Bolt');
  await app.user.click('.select-mode-btn');
  assert.equal(await run(gridScript), untouched);
  assert.equal(await run(boxScript, 'Bolt'), null);
});

// The bar's export, in the downloads folder once whole, with the chosen items only.
async function exportedNames() {
  return waitUntil(
    async () => {
      const names = await readdir(sandbox.downloads).catch(() => []);
      const name = names.find((found) => /^curiotheque-[\dT-]+Z\.csv$/.test(found));
      if (name === undefined) return null;
      const rows = (await readFile(join(sandbox.downloads, name), 'utf8')).split(/\r?\n/);
      const chosen = rows.slice(1).filter((row) => row !== '');
      return chosen.length === selectedNames.length && chosen.map((row) => row.split(',')[0]);
    },
    { timeoutMs: 30_000, what: 'the exported selection' },
  );
}

test('the bar exports the chosen items, and tells of a failed export', async () => {
  await openWith(bulkLibrary, 'zh');
  await selectRange();
  await app.user.press('.bulk-export');
  assert.deepEqual(await exportedNames(), selectedNames);
  assert.equal(await run(`return document.querySelector('.bulk-error')`), null);

  await run(`URL.createObjectURL = () => { throw new Error('no room for the file'); }`);
  await app.user.press('.bulk-export');
  await app.user.sees(
    `return document.querySelector('.bulk-error')?.textContent ?? null`,
    '导出失败：no room for the file',
  );
  assert.deepEqual(await run(selectedScript), selectedNames);
});
