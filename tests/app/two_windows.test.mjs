import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openSandbox, pageReadyScript, requiredSetting } from '../lib/app.mjs';
import { bundlePageStore, runStoreOperation } from '../lib/pageStore.mjs';
import { startGroup, waitUntil } from '../lib/processes.mjs';
import { libraryKey } from '../lib/library.mjs';

const sandbox = await openSandbox();
const storeScript = await bundlePageStore();
after(() => sandbox.dispose());

// Each window changes ten items of its own, five changes each: the first five items through the
// page's store code run in the window (a hundred changes through the form take minutes on a busy
// machine), the last five through the form and the progress tracker.
const storeItems = [0, 1, 2, 3, 4];
const formItems = [5, 6, 7, 8, 9];
const itemsPerWindow = storeItems.length + formItems.length;
// Polled often: a hundred changes each wait for the page a few times.
const waitLong = { timeoutMs: 30_000, intervalMs: 20 };

const nameField = '.item-form-panel input[type=text][required]';
const priceField = '.item-form-panel input[step="0.01"]';
const progressField = '.item-form-panel input[type=number][max="100"]';

// The element once the page has drawn it.
function shown(session, selector) {
  return waitUntil(() => session.execute(`return document.querySelector(arguments[0])`, selector), {
    ...waitLong,
    what: selector,
  });
}

// Types over whatever the field holds, as a user selecting it all first. Clearing instead would
// let a number field that falls back to 0 put that 0 before the typed digits.
async function typeInto(session, selector, text) {
  const field = await shown(session, selector);
  await session.sendKeys(field, '\uE009a');
  await session.sendKeys(field, text);
}

const cardButtonScript = `
  const card = [...document.querySelectorAll('.item-card')]
    .find((found) => found.querySelector('h3').textContent === arguments[0]);
  return card && card.querySelector(arguments[1]);`;

function cardButton(session, name, selector) {
  return waitUntil(() => session.execute(cardButtonScript, name, selector), {
    ...waitLong,
    what: `the card of ${name}`,
  });
}

async function openAddForm(session) {
  // Scrolled down to a card, the header has slid away; scrolling back up brings it again.
  await session.execute(`window.scrollTo(0, 0)`);
  await session.waitFor(
    `const header = document.querySelector('.app-header.visible');
    return header !== null && header.getAnimations().length === 0`,
    { what: 'the header to slide in' },
  );
  await session.click(await shown(session, '.header-controls button.btn-primary'));
}

async function saveEditor(session) {
  await session.click(await shown(session, '.item-form-btn-primary'));
  await session.waitFor(`return document.querySelector('.item-form-overlay') === null`, {
    ...waitLong,
    what: 'the editor to close',
  });
}

const names = {
  created: (side, index) => `${side} item ${index}`,
  renamed: (side, index) => `${side} item ${index} renamed`,
};
const priceOf = (index) => 10 + index + 0.25;
const noteOf = (side, index) => `${side} note ${index}`;

const shownPrice = (index) => `¥${priceOf(index).toFixed(2)}`;

// Each item goes through five changes. Through the form each is begun (dialog opened, values
// typed) before the other window makes its change, and saved after it; through the store it is
// one call, the item's draft or patch. `card` is what the item's card shows afterwards.
const steps = [
  {
    begin: async (session, side, index) => {
      await openAddForm(session);
      await typeInto(session, nameField, names.created(side, index));
    },
    finish: saveEditor,
    draft: (side, index) => ({ name: names.created(side, index), type: '其他' }),
    card: (side, index) => ({ name: names.created(side, index), price: null, percent: null }),
  },
  {
    begin: async (session, side, index) => {
      await session.click(await cardButton(session, names.created(side, index), '.btn-soft'));
      await typeInto(session, nameField, names.renamed(side, index));
    },
    finish: saveEditor,
    patch: (side, index) => ({ name: names.renamed(side, index) }),
    card: (side, index) => ({ name: names.renamed(side, index), price: null, percent: null }),
  },
  {
    begin: async (session, side, index) => {
      await session.click(await cardButton(session, names.renamed(side, index), '.btn-soft'));
      await typeInto(session, priceField, String(priceOf(index)));
    },
    finish: saveEditor,
    patch: (side, index) => ({ price: priceOf(index) }),
    card: (side, index) => ({
      name: names.renamed(side, index),
      price: shownPrice(index),
      percent: null,
    }),
  },
  {
    begin: async (session, side, index) => {
      await session.click(await cardButton(session, names.renamed(side, index), '.btn-soft'));
      await typeInto(session, progressField, '30');
    },
    finish: saveEditor,
    patch: () => ({ progress: 30 }),
    card: (side, index) => ({
      name: names.renamed(side, index),
      price: shownPrice(index),
      percent: '30%',
    }),
  },
  {
    begin: async (session, side, index) => {
      const track = await cardButton(session, names.renamed(side, index), '.progress-block button');
      await session.click(track);
      await typeInto(session, '.progress-panel input[type=number]', '60');
      await typeInto(session, '.progress-panel textarea', noteOf(side, index));
    },
    finish: async (session) => {
      await session.click(await shown(session, '.progress-submit'));
      await session.waitFor(
        `return document.querySelectorAll('.progress-history-item').length === 2`,
        { ...waitLong, what: 'the recorded progress' },
      );
      await session.click(await shown(session, '.progress-header button'));
    },
    patch: (side, index) => ({ progress: 60, progressNote: noteOf(side, index) }),
    card: (side, index) => ({
      name: names.renamed(side, index),
      price: shownPrice(index),
      percent: '60%',
    }),
  },
];

// Makes one step's change through the store; gives the item's id.
async function changeThroughStore(session, step, side, index, id) {
  const [operation, args] = step.draft
    ? ['createItem', [step.draft(side, index)]]
    : ['updateItem', [id, step.patch(side, index)]];
  const done = await runStoreOperation(session, operation, args);
  assert.equal(done.ok, true, done.message);
  return done.value._id;
}

// What the list shows of each card; the price row is found by its label.
const shownCardsSource = `const shownCards = () =>
  [...document.querySelectorAll('.item-card')].map((card) => {
    const rows = [...card.querySelectorAll('.item-body > p')];
    const price = rows.find((row) => row.querySelector('strong').textContent === '价格:');
    const percent = card.querySelector('.progress-meta span:last-child');
    return {
      name: card.querySelector('h3').textContent,
      price: price ? price.lastChild.textContent.trim() : null,
      percent: percent ? percent.textContent : null,
    };
  });`;

function shownCards(session) {
  return session.execute(`${shownCardsSource} return shownCards();`);
}

// Waits until the list shows the card as expected, with nothing else under its name.
async function waitUntilShown(session, card, what) {
  const wanted = JSON.stringify([card]);
  const script = `${shownCardsSource}
    const found = shownCards().filter((shown) => shown.name === ${JSON.stringify(card.name)});
    return JSON.stringify(found) === ${JSON.stringify(wanted)};`;
  try {
    await session.waitFor(script, { ...waitLong, what });
  } catch (error) {
    const cards = JSON.stringify(await shownCards(session));
    throw new Error(`${error.message}\nwanted ${wanted}\nshown ${cards}`);
  }
}

// Counts every loading or error card the list shows from now on: a quiet reload shows none.
const countStatusCardsScript = `window.statusCardsSeen = 0;
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeType === 1 && node.matches('.status-card')) statusCardsSeen += 1;
      }
    }
  }).observe(document.body, { childList: true, subtree: true });`;

// The app with a second window, both pages ready and holding the store.
let app;
let windows;
before(async () => {
  app = await sandbox.startApp();
  const second = startGroup(requiredSetting('CURIOTHEQUE_APP'), [], {
    env: sandbox.env,
  });
  assert.equal(await second.exited, 0, 'the second start hands over and ends');
  const handles = await app.session.waitForWindowHandles(2);
  const firstHandle = await app.session.currentWindow();
  windows = [
    { side: 'Left', handle: firstHandle },
    { side: 'Right', handle: handles.find((handle) => handle !== firstHandle) },
  ];
  for (const { handle } of windows) {
    await app.session.switchToWindow(handle);
    await app.session.waitFor(pageReadyScript, {
      what: 'the page to be ready',
    });
    await app.session.execute(countStatusCardsScript);
    await app.session.execute(storeScript);
  }
});

function finalItem(side, index) {
  return {
    name: names.renamed(side, index),
    price: priceOf(index),
    progress: 60,
    history: [
      { progress: 30, notes: '' },
      { progress: 60, notes: noteOf(side, index) },
    ],
  };
}

test(
  'two windows change different items alternately, lose nothing and show each other every change',
  { timeout: 200_000 },
  async () => {
    const { session } = app;
    // The other window's latest saved change, which a window must show before it acts.
    let latest = null;
    const switchTo = async ({ side, handle }) => {
      await session.switchToWindow(handle);
      if (latest !== null && latest.side !== side) {
        await waitUntilShown(session, latest.card, `${side} to show ${latest.card.name}`);
      }
    };
    const saved = (side, step, index) => {
      latest = { side, card: step.card(side, index) };
    };

    const started = Date.now();
    const ids = new Map();
    for (const index of storeItems) {
      for (const step of steps) {
        for (const window of windows) {
          const key = `${window.side} ${index}`;
          await switchTo(window);
          ids.set(key, await changeThroughStore(session, step, window.side, index, ids.get(key)));
          saved(window.side, step, index);
        }
      }
    }
    const storeSeconds = (Date.now() - started) / 1000;
    for (const index of formItems) {
      for (const step of steps) {
        for (const window of windows) {
          await switchTo(window);
          await step.begin(session, window.side, index);
        }
        for (const window of windows) {
          await switchTo(window);
          await step.finish(session, window.side, index);
          saved(window.side, step, index);
        }
      }
    }
    const formSeconds = (Date.now() - started) / 1000 - storeSeconds;

    const byName = (a, b) => a.name.localeCompare(b.name);
    const everyItem = (make) =>
      windows.flatMap(({ side }) =>
        Array.from({ length: itemsPerWindow }, (_, index) => make(side, index)),
      );
    const expectedCards = everyItem(steps.at(-1).card).sort(byName);
    for (const window of windows) {
      await switchTo(window);
      const cards = await shownCards(session);
      assert.deepEqual(cards.sort(byName), expectedCards, `${window.side} shows every change`);
      assert.equal(
        await session.execute(`return window.statusCardsSeen`),
        0,
        `${window.side} reloaded without a loading or error card`,
      );
    }

    const stored = JSON.parse(
      await session.execute(`return localStorage.getItem('${libraryKey}')`),
    );
    const storedItems = stored.items.map((item) => ({
      name: item.name,
      price: item.price,
      progress: item.progress,
      history: item.progressHistory.map(({ progress, notes }) => ({ progress, notes })),
    }));
    assert.deepEqual(
      storedItems.sort(byName),
      everyItem(finalItem).sort(byName),
      'every change is in the stored library',
    );
    const storedIds = stored.items.map((item) => item._id).sort((a, b) => a - b);
    assert.deepEqual(
      storedIds,
      Array.from({ length: storedIds.length }, (_, position) => position + 1),
    );
    assert.equal(stored.counters.item, storedIds.length);

    const perWindow = steps.length * storeItems.length;
    const throughForm = steps.length * formItems.length;
    console.log(
      `two windows: ${2 * perWindow} changes through the store in ${storeSeconds.toFixed(1)} s, ` +
        `${2 * throughForm} through the form and tracker in ${formSeconds.toFixed(1)} s; ` +
        `${storedItems.length} items stored, ${expectedCards.length} cards shown in each window`,
    );
  },
);

// Both windows create items at the same moments, as fast as the store goes.
const burstScript = `
  const [start, side, count] = arguments;
  window.burstDone = false;
  (async () => {
    await new Promise((resolve) => setTimeout(resolve, start - Date.now()));
    for (let index = 0; index < count; index += 1) {
      await window.curiothequeStore.store.createItem({ name: side + ' burst ' + index });
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    window.burstDone = true;
  })();`;

test(
  'items created in both windows at the same moments are all kept',
  { timeout: 60_000 },
  async () => {
    const { session } = app;
    const count = 50;
    const start = Date.now() + 3_000;
    for (const { side, handle } of windows) {
      await session.switchToWindow(handle);
      await session.execute(burstScript, start, side, count);
    }
    for (const { handle } of windows) {
      await session.switchToWindow(handle);
      await session.waitFor(`return window.burstDone`, { timeoutMs: 50_000, what: 'the burst' });
    }
    const stored = JSON.parse(
      await session.execute(`return localStorage.getItem('${libraryKey}')`),
    );
    const created = stored.items.filter((item) => item.name.includes(' burst '));
    console.log(`two windows at once: ${created.length} of ${2 * count} items kept`);
    assert.equal(created.length, 2 * count);
  },
);
