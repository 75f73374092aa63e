import assert from 'node:assert/strict';
import { randomInt } from 'node:crypto';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, test } from 'node:test';
import { openSandbox } from '../lib/app.mjs';
import { commandName, descendants, waitUntil } from '../lib/processes.mjs';
import { libraryKey, unreadablePrefix } from '../lib/library.mjs';

// Kill moments come from this seed; setting it again repeats a run's schedule.
const seed = Number(process.env.CURIOTHEQUE_CRASH_SEED) || randomInt(1, 2 ** 31);
console.log(`crash saves: seed ${seed} (CURIOTHEQUE_CRASH_SEED=${seed} repeats this run)`);

function pseudoRandom(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
  };
}
const random = pseudoRandom(seed);

const kills = 50;
const treeKills = 30;
const closes = 20;
const acknowledgedBefore = 1_000;
// A power cut also ends WebKit's storage process, which commits saves to its database in batches;
// on a busy machine a batch of a large document was seen to take over a second.
const commitWindow = 2_000;
const closeAfterSave = 100;
const killDelay = { least: 200, most: 2_500 };

const sandbox = await openSandbox();
const figures = {
  killsSurvived: 0,
  closesSurvived: 0,
  acknowledged: 0,
  lostUnderASecond: 0,
  oldestLost: 0,
  largestDocument: 0,
  slowestStorageExit: 0,
};
const startedAt = Date.now();
after(async () => {
  const kb = (figures.largestDocument / 1024).toFixed(0);
  console.log(
    `crash saves: ${figures.killsSurvived}/${kills} kills and ${figures.closesSurvived}/${closes} ` +
      `closes survived, ${figures.acknowledged} saves acknowledged ` +
      `(${figures.lostUnderASecond} acknowledged under 1 s before a kill were lost, the oldest ` +
      `${figures.oldestLost} ms before it), ` +
      `largest document ${figures.largestDocument} characters (${kb} K), storage process gone ` +
      `at most ${figures.slowestStorageExit} ms after the host, ` +
      `${((Date.now() - startedAt) / 1000).toFixed(0)} s in all`,
  );
  await sandbox.dispose();
});

// Some hundreds of varied items, so that every save writes a few hundred KB.
const seedCount = 300;
const day = (index) => new Date(Date.UTC(2024, 0, 1) + index * 3_600_000).toISOString();
const tags = [
  { _id: 1, name: '阅读', parent: null, createdAt: day(0), updatedAt: day(0) },
  { _id: 2, name: 'Science fiction', parent: 1, createdAt: day(0), updatedAt: day(0) },
];
const seedTypes = ['书籍', '电子产品', '衣物', '收藏品', '其他'];
const seedItems = Array.from({ length: seedCount }, (_, index) => {
  const id = seedCount - index;
  const item = {
    _id: id,
    name: `${['三体', 'Kindle Paperwhite', '羊绒围巾', 'Vintage Leica M3', '宜家书架'][id % 5]} #${id}`,
    type: seedTypes[id % seedTypes.length],
    brand: `Brand ${id % 17}`,
    author: id % 5 === 0 ? '刘慈欣' : undefined,
    price: 10 + (id % 90) + 0.5,
    purchaseDate: day(id * 7),
    notes: `第${id}件。Bought on a trip, kept in the second box on the shelf. `.repeat(6),
    tags: id % 2 === 0 ? [{ _id: 1, name: '阅读' }] : [{ _id: 2, name: 'Science fiction' }],
    createdAt: day(id),
    updatedAt: day(id + 1),
  };
  if (id % 3 === 0) {
    item.progress = id % 100;
    item.progressHistory = Array.from({ length: 4 }, (_, step) => ({
      timestamp: day(id + step),
      progress: (step * (id % 100)) / 4,
      notes: step % 2 === 0 ? '读了一章' : 'A few pages more',
    }));
  }
  return JSON.parse(JSON.stringify(item));
});
const seedLibrary = {
  counters: { item: seedCount, tag: tags.length },
  items: seedItems,
  tags,
  types: seedTypes,
  meta: { defaultsSeeded: true },
};

// What the store's item creation does: load the whole document, add one item, save it whole.
const savedItem = {
  type: '收藏品',
  brand: 'Saved while crashing',
  price: 12.5,
  purchaseDate: day(100),
  notes: 'One more item, written while the app may be ended. 一件新物品。',
  tags: [{ _id: 1, name: '阅读' }],
  progressHistory: [],
};
const savedPrefix = '新物品';
const savedName = (id) => `${savedPrefix} ${id}`;
const saveScript = `
  const library = JSON.parse(localStorage.getItem('${libraryKey}'));
  const id = library.counters.item + 1;
  const instant = new Date().toISOString();
  library.counters.item = id;
  library.items.unshift({ ...arguments[0], _id: id, name: arguments[1] + ' ' + id,
    createdAt: instant, updatedAt: instant });
  const text = JSON.stringify(library);
  localStorage.setItem('${libraryKey}', text);
  return { id, size: text.length };`;

async function save(app) {
  const { id, size } = await app.session.execute(saveScript, savedItem, savedPrefix);
  figures.largestDocument = Math.max(figures.largestDocument, size);
  return id;
}

async function startSeeded() {
  const app = await sandbox.startApp();
  await app.session.execute(
    `localStorage.setItem('${libraryKey}', arguments[0])`,
    JSON.stringify(seedLibrary),
  );
  return app;
}

// The stored document must be exactly the one written by some save between the two ids, and the
// page must show it without setting anything aside.
async function checkStored(app, { least, most }) {
  const text = await app.session.execute(`return localStorage.getItem('${libraryKey}')`);
  assert.equal(typeof text, 'string', 'a document is stored');
  let library;
  assert.doesNotThrow(() => (library = JSON.parse(text)), 'the stored document parses');
  const last = library.counters.item;
  assert.ok(
    last >= least && last <= most,
    `the last stored save is ${last}, expected between ${least} and ${most}`,
  );
  const added = last - seedCount;
  assert.deepEqual(
    library.items.slice(0, added).map(({ _id, name, createdAt, updatedAt, ...rest }) => {
      assert.equal(createdAt, updatedAt);
      return { _id, name, ...rest };
    }),
    Array.from({ length: added }, (_, index) => ({
      ...savedItem,
      _id: last - index,
      name: savedName(last - index),
    })),
    'every save up to the last one is stored in order',
  );
  assert.deepEqual(library.items.slice(added), seedItems, 'the seeded items are intact');
  assert.deepEqual(
    { tags: library.tags, types: library.types, meta: library.meta },
    { tags, types: seedTypes, meta: seedLibrary.meta },
  );

  const shown = await app.session.waitFor(
    `const cards = document.querySelectorAll('.item-card');
    return cards.length === ${library.items.length} && {
      errors: document.querySelectorAll('.status-error').length,
      newest: [...cards].some((card) =>
        card.querySelector('h3').textContent === ${JSON.stringify(library.items[0].name)}),
      setAside: Object.keys(localStorage).filter((key) =>
        key.startsWith('${unreadablePrefix}')),
    };`,
    { timeoutMs: 30_000, what: `${library.items.length} item cards` },
  );
  assert.deepEqual(shown, { errors: 0, newest: true, setAside: [] });
  return last;
}

function storageProcesses(app) {
  return descendants(app.hostPid).filter((pid) => commandName(pid).startsWith('WebKitNetwork'));
}

// Starts the app again as soon as the last one has ended. Its storage process may still be
// winding down then; the old driver, and with it that process group, is only stopped once it has
// finished on its own.
async function restart(app, storage) {
  await waitUntil(() => !app.hostRunning(), { what: 'the app to end' });
  const hostGone = Date.now();
  const storageEnded = waitUntil(() => storage.every((pid) => commandName(pid) === ''), {
    timeoutMs: 30_000,
    intervalMs: 20,
    what: 'the storage process of the ended app to end',
  }).then(() => Date.now() - hostGone);
  const [next, lingered] = await Promise.all([sandbox.startApp(), storageEnded]);
  figures.slowestStorageExit = Math.max(figures.slowestStorageExit, lingered);
  await app.stop();
  return next;
}

// Saves without pause while `kill` ends the app at a seeded random moment, `rounds` times; after
// each restart the stored document must be one acknowledged save, and none acknowledged more than
// `window` ms before the kill may be missing. `tally` receives the figures of each round.
async function saveThroughKills(rounds, label, window, kill, tally) {
  let app = await startSeeded();
  // The seed is a save like any other: a kill within the window could take it and leave the
  // document an earlier test stored, so it first ages past the window.
  await sleep(window);
  let stored = seedCount;
  for (let round = 1; round <= rounds; round += 1) {
    const storage = storageProcesses(app);
    const delay = killDelay.least + Math.floor(random() * (killDelay.most - killDelay.least));
    let killedAt;
    const killer = sleep(delay).then(() => {
      killedAt = Date.now();
      kill(app);
    });
    const acknowledged = [];
    let attempted = 0;
    while (killedAt === undefined) {
      attempted += 1;
      try {
        acknowledged.push({ id: await save(app), at: Date.now() });
      } catch (error) {
        if (killedAt === undefined) throw error;
      }
    }
    await killer;
    app = await restart(app, storage);

    const due = acknowledged.filter(({ at }) => at <= killedAt - window);
    const least = due.length > 0 ? due.at(-1).id : stored;
    const context = `${label} ${round} after ${delay} ms (seed ${seed})`;
    const last = await checkStored(app, { least, most: stored + attempted }).catch((error) => {
      error.message = `${context}: ${error.message}`;
      throw error;
    });
    const lost = acknowledged.filter(({ id }) => id > last);
    tally({
      acknowledged: acknowledged.length,
      lost: lost.length,
      oldestLost: lost.length > 0 ? killedAt - lost[0].at : 0,
    });
    stored = last;
  }
  await app.stop();
}

test(
  `acknowledged saves survive ${kills} kills at random moments`,
  { timeout: 900_000 },
  async () => {
    await saveThroughKills(
      kills,
      'kill',
      acknowledgedBefore,
      (app) => process.kill(app.hostPid, 'SIGKILL'),
      ({ acknowledged, lost, oldestLost }) => {
        figures.acknowledged += acknowledged;
        figures.lostUnderASecond += lost;
        figures.oldestLost = Math.max(figures.oldestLost, oldestLost);
        figures.killsSurvived += 1;
      },
    );
  },
);

test(
  `the last save survives ${closes} window closes ${closeAfterSave} ms after it`,
  { timeout: 400_000 },
  async () => {
    let app = await startSeeded();
    for (let round = 1; round <= closes; round += 1) {
      const storage = storageProcesses(app);
      const last = await save(app);
      figures.acknowledged += 1;
      await sleep(closeAfterSave);
      const windows = await sandbox.windows();
      assert.equal(windows.length, 1, 'one window is open');
      await sandbox.closeWindow(windows[0]);
      app = await restart(app, storage);
      await checkStored(app, { least: last, most: last }).catch((error) => {
        error.message = `close ${round}: ${error.message}`;
        throw error;
      });
      figures.closesSurvived += 1;
    }
    await app.stop();
  },
);

// As a power cut: every process of the app stops at the same instant, so none of them can finish
// a write the others have begun. Freezing them all first makes the kill simultaneous.
function killWholeTree(app) {
  const tree = [app.hostPid, ...descendants(app.hostPid)];
  for (const signal of ['SIGSTOP', 'SIGKILL']) {
    for (const pid of tree) {
      try {
        process.kill(pid, signal);
      } catch {
        // Already gone.
      }
    }
  }
}

test(
  `acknowledged saves survive ${treeKills} power cuts (the whole process tree killed at once)`,
  { timeout: 600_000 },
  async () => {
    const cut = { acknowledged: 0, lost: 0, oldestLost: 0, survived: 0 };
    await saveThroughKills(treeKills, 'power cut', commitWindow, killWholeTree, (round) => {
      cut.acknowledged += round.acknowledged;
      cut.lost += round.lost;
      cut.oldestLost = Math.max(cut.oldestLost, round.oldestLost);
      cut.survived += 1;
    });
    console.log(
      `crash saves: ${cut.survived}/${treeKills} power cuts survived, ${cut.acknowledged} saves ` +
        `acknowledged, ${cut.lost} lost (all acknowledged under ${commitWindow / 1000} s before the cut), the oldest ` +
        `${cut.oldestLost} ms before it`,
    );
  },
);
