import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { openSandbox, origin } from '../lib/app.mjs';
import { startCountingServer } from '../lib/countingServer.mjs';
import {
  historyNotes,
  hostileContent,
  hostileType,
  mark,
  notes,
  pageTraces,
  tagNames,
} from '../lib/hostileContent.mjs';
import { libraryKey } from '../lib/library.mjs';

const sandbox = await openSandbox();
const server = await startCountingServer();
const marker = randomUUID();
let app;
before(async () => {
  app = await sandbox.startApp();
  await app.session.execute(`window.stayMarker = arguments[0]`, marker);
});
after(async () => {
  await server.close();
  await sandbox.dispose();
});

const { restoredItems, csvRows, backup, csvText } = hostileContent(server.base);
// The restored items by what their names hold.
const names = {
  image: restoredItems[0].name,
  script: restoredItems[1].name,
};

// Only the SVG covers, which the filter lets through as data, draw at all.
const isSvg = (src) => src.startsWith('data:image/svg+xml');

const allNames = [...restoredItems, ...csvRows].map((item) => item.name);

async function assertUntouched() {
  const state = {
    ...(await app.session.evaluate(pageTraces)),
    ...(await app.session.execute(`return { marker: window.stayMarker, href: location.href }`)),
  };
  assert.deepEqual(state, {
    marks: null,
    marker,
    href: `${origin}/index.html`,
    handlers: [],
    embedded: 0,
  });
  assert.equal((await sandbox.windows()).length, 1);
  assert.deepEqual(server.requests, []);
}

// Picks a file in the header's import control, as the file chooser would, and gives the alert.
async function importFile(name, text) {
  const path = join(sandbox.root, name);
  await writeFile(path, text);
  await app.session.sendKeys(await app.session.find('.import-btn input[type=file]'), path);
  const message = await app.session.waitForAlert(30_000);
  await app.session.acceptAlert();
  return message;
}

function storedLibrary() {
  return app.session
    .execute(`return localStorage.getItem('${libraryKey}')`)
    .then((text) => JSON.parse(text));
}

const cardButtonScript = `return [...document.querySelectorAll('.item-card')]
  .find((card) => card.querySelector('h3').textContent === arguments[0])
  ?.querySelector(arguments[1]) ?? null`;

const clickCardButton = (name, selector) => app.user.clickFound(cardButtonScript, name, selector);

test(
  'a restored backup and a CSV file full of markup list as plain text',
  { timeout: 120_000 },
  async () => {
    assert.equal(
      await importFile('hostile.json', JSON.stringify(backup)),
      '导入完成\n导入 5 条，失败 0 条。',
    );
    assert.equal(await importFile('hostile.csv', csvText), '导入完成\n导入 2 条，失败 0 条。');
    await app.session.waitFor(`return document.querySelectorAll('.item-card').length === 7`, {
      what: 'seven cards',
    });

    const shown = await app.session.execute(
      `return [...document.querySelectorAll('.item-card')].map((card) => ({
      name: card.querySelector('h3').textContent,
      rows: [...card.querySelectorAll('.item-body p')].map((row) => row.textContent),
      tags: [...card.querySelectorAll('.tag-pill')].map((pill) => pill.textContent),
    }))`,
    );
    assert.deepEqual(shown.map((card) => card.name).sort(), [...allNames].sort());
    const restoredCard = shown.find((card) => card.name === names.image);
    assert.ok(restoredCard.rows.includes(`品牌: ${backup.items[0].brand}`), restoredCard.rows);
    assert.ok(restoredCard.rows.includes(`状态: ${backup.items[0].status}`), restoredCard.rows);
    assert.deepEqual(restoredCard.tags, [tagNames[0]]);
    const csvCard = shown.find((card) => card.name === csvRows[0].name);
    assert.deepEqual(csvCard.tags, csvRows[0].tags.split('|'));

    // The store keeps the text as it came.
    const stored = await storedLibrary();
    assert.deepEqual(
      stored.items.map((item) => [item.name, item.image]).sort(),
      [
        ...backup.items.map((item) => [item.name, item.image]),
        ...csvRows.map((row) => [row.name, row.image]),
      ].sort(),
    );
    assert.deepEqual(
      stored.tags.map((tag) => tag.name),
      tagNames,
    );
    await assertUntouched();
  },
);

test(
  'covers from the data load without running script or reaching the network',
  { timeout: 120_000 },
  async () => {
    const count = await app.session.execute(
      `return document.querySelectorAll('.item-card img').length`,
    );
    const covers = [];
    // Cards load their covers lazily: bring each into view and wait for it to settle.
    for (let index = 0; index < count; index += 1) {
      covers.push(
        await app.session.waitFor(
          `const cover = document.querySelectorAll('.item-card img')[${index}];
        cover.scrollIntoView({ block: 'center' });
        return cover.complete && { src: cover.getAttribute('src'), loaded: cover.naturalWidth > 0 };`,
          { what: `cover ${index} to settle` },
        ),
      );
    }
    const expected = [...restoredItems, ...csvRows].map(({ image: src }) => ({
      src,
      loaded: isSvg(src),
    }));
    const bySource = (a, b) => a.src.localeCompare(b.src);
    assert.deepEqual(covers.sort(bySource), expected.sort(bySource));
    await app.session.execute(`window.scrollTo(0, 0)`);
    await assertUntouched();
  },
);

test(
  'the editor, its tag manager, the progress tracker and the type manager show the markup as text',
  { timeout: 120_000 },
  async () => {
    for (const { name, image } of restoredItems) {
      await clickCardButton(name, '.item-actions .btn-soft');
      const editor = await app.session.waitFor(
        `const preview = document.querySelector('img.image-upload-preview-img');
      return preview && preview.complete && {
        name: document.querySelector('.item-form-body input[type=text]').value,
        notes: document.querySelector('.item-form-body textarea').value,
        chips: [...document.querySelectorAll('.item-tag-chip')].map((chip) => chip.firstChild.textContent),
        preview: preview.getAttribute('src'),
        loaded: preview.naturalWidth > 0,
      }`,
        { what: `the editor of ${name}` },
      );
      assert.deepEqual(editor, {
        name,
        notes,
        chips: [tagNames[0]],
        preview: image,
        loaded: isSvg(image),
      });
      if (name === names.image) {
        await app.user.click('.item-form-outline-btn');
        const manager = await app.session.waitFor(
          `return document.querySelector('.tag-tree') && {
          tree: [...document.querySelectorAll('.tag-tree-line > span')].map((span) => span.textContent),
          parents: [...document.querySelectorAll('.tag-add-form select option')].map((option) => option.textContent),
        }`,
          { what: 'the tag manager' },
        );
        assert.deepEqual(manager, { tree: tagNames, parents: ['无（顶级）', ...tagNames] });
        await app.user.closeDialog('.tag-manager-header button', '.tag-manager-overlay');
      }
      await app.user.closeDialog('.item-form-close', '.item-form-overlay');
    }

    await clickCardButton(names.image, '.progress-block button');
    const tracker = await app.session.waitFor(
      `return document.querySelector('.progress-history-list') && {
      title: document.querySelector('.progress-header h2').textContent,
      notes: [...document.querySelectorAll('.progress-history-note')].map((note) => note.textContent),
    }`,
      { what: 'the progress tracker' },
    );
    assert.deepEqual(tracker, {
      title: `${names.image} · 进度追踪`,
      notes: [...historyNotes].reverse(),
    });
    await app.user.closeDialog('.progress-header button', '.progress-overlay');

    const filterTypes = await app.session.execute(
      `return [...document.querySelectorAll('.filters-panel select')[0].options].map((option) => option.textContent)`,
    );
    assert.ok(filterTypes.includes(hostileType), filterTypes);
    await assertUntouched();
  },
);

test(
  'after all that a typed note and a new item are stored and shown',
  { timeout: 120_000 },
  async () => {
    const typedNote = `<img src=x onerror="${mark('typed-note')}">`;
    await clickCardButton(names.script, '.progress-block button');
    await app.session.waitFor(`return document.querySelector('.progress-submit') !== null`);
    // Two backspaces take the 40 away before the new figure.
    await app.session.sendKeys(
      await app.session.find('.progress-input-row input[type=number]'),
      '\uE003\uE00375',
    );
    await app.session.sendKeys(await app.session.find('.progress-note textarea'), typedNote);
    await app.user.click('.progress-submit');
    const newest = await app.session.waitFor(
      `const notes = document.querySelectorAll('.progress-history-note');
    return notes.length === 3 && notes[0].textContent`,
      { what: 'the new history entry' },
    );
    assert.equal(newest, typedNote);
    await app.user.closeDialog('.progress-header button', '.progress-overlay');

    // The type manager lists the types read at start-up, so the type is typed here.
    const typedType = `<img src=x onerror="${mark('typed-type')}">`;
    await app.user.click('.filters-panel button');
    await app.session.sendKeys(await app.session.find('.type-input input'), typedType);
    await app.user.click('.type-input button');
    await app.session.waitFor(
      `return [...document.querySelectorAll('.type-list li > span')]
      .some((span) => span.textContent === ${JSON.stringify(typedType)})`,
      { what: 'the typed type in the list' },
    );
    await app.user.closeDialog('.type-modal-header button', '.modal-overlay');

    await app.user.scrollUp();
    await app.user.click('.header-controls button.btn-primary');
    await app.session.sendKeys(
      await app.session.find('.item-form-body input[type=text]'),
      'Plain cup',
    );
    await app.user.click('.item-form-btn-primary');
    await app.session.waitFor(
      `return [...document.querySelectorAll('.item-card h3')].some((title) => title.textContent === 'Plain cup')`,
      { what: 'the new card' },
    );

    const stored = await storedLibrary();
    const tracked = stored.items.find((item) => item.name === names.script);
    assert.deepEqual(tracked.progressHistory.at(-1).notes, typedNote);
    assert.equal(tracked.progress, 75);
    assert.ok(stored.items.some((item) => item.name === 'Plain cup'));
    assert.equal(stored.items.length, 8);
    assert.deepEqual(stored.types.slice(-2), [hostileType, typedType]);
    await assertUntouched();
  },
);
