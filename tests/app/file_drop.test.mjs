import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';
import { openSandbox, origin, requiredSetting } from '../lib/app.mjs';
import { runToEnd, startGroup, stopGroup, waitUntil } from '../lib/processes.mjs';
import { keptInputTexts } from '../lib/keptInput.mjs';
import { reopenWith } from '../lib/reopenPage.mjs';
import { trackedBookLibrary } from '../lib/trackedBook.mjs';
import { gb18030Csv, gb18030Items, oversizedCsv } from '../lib/sheetFixtures.mjs';

// WebKit's own demo browser, installed with the engine: a window that does take dropped files.
const acceptingBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const sandbox = await openSandbox();
// The files dropped, by name: a page, a backup, spreadsheets the window takes.
const dropped = {};
before(async () => {
  const files = {
    html: ['dropped.html', '<p>dropped</p>'],
    json: ['backup.json', '{"items":[]}'],
    csv: ['书单 "旧".CSV', gb18030Csv],
    oversized: ['large.csv', oversizedCsv()],
  };
  for (const [kind, [name, contents]] of Object.entries(files)) {
    const file = join(sandbox.root, name);
    await writeFile(file, contents);
    dropped[kind] = { name, uri: pathToFileURL(file).href };
  }
});
after(() => sandbox.dispose());

async function drop(windowId, uri = dropped.html.uri) {
  const result = await runToEnd(requiredSetting('CURIOTHEQUE_DROP_FILE'), [windowId, uri], {
    env: sandbox.env,
  });
  assert.equal(result.status, 0, `the window answered the drag: ${result.stderr}`);
  return result.stdout.toString().trim();
}

test('the drop tool is accepted by a window that takes files', { timeout: 60_000 }, async () => {
  const browser = startGroup(acceptingBrowser, ['about:blank'], {
    env: sandbox.env,
  });
  const windowId = await waitUntil(
    async () => {
      const found = await runToEnd(
        'xdotool',
        ['search', '--onlyvisible', '--pid', `${browser.pid}`],
        {
          env: sandbox.env,
        },
      );
      return found.stdout.toString().split('\n').find(Boolean);
    },
    { what: 'the browser window' },
  );
  assert.equal(await drop(windowId), 'accepted');
  await stopGroup(browser);
});

const stateScript = `return {
  marker: window.stayMarker,
  href: location.href,
  events: window.dragEvents,
  dialog: document.querySelector('.sheet-dialog') !== null,
}`;
const previewNamesScript = `return [...document.querySelectorAll('.sheet-dialog .sheet-import-preview td[data-field="name"]')]
  .map((cell) => cell.textContent)`;

test(
  'the app refuses a dropped page or backup, and opens a dropped spreadsheet itself; the page stays where it is and sees no drag',
  { timeout: 180_000 },
  async () => {
    const app = await sandbox.startApp();
    const marker = randomUUID();
    await app.session.execute(
      `window.stayMarker = arguments[0];
    window.dragEvents = [];
    for (const type of ['dragenter', 'dragover', 'dragleave', 'drop']) {
      addEventListener(type, () => dragEvents.push(type), true);
    }`,
      marker,
    );
    const windows = await sandbox.windows();
    assert.equal(windows.length, 1);
    const stayed = (dialog) => ({
      marker,
      href: `${origin}/index.html`,
      events: [],
      dialog,
    });

    for (const kind of ['html', 'json']) {
      assert.equal(await drop(windows[0], dropped[kind].uri), 'refused', kind);
      await sleep(1000);
      assert.deepEqual(await app.session.execute(stateScript), stayed(false), kind);
    }

    assert.equal(await drop(windows[0], dropped.csv.uri), 'accepted');
    await app.user.sees(
      `return document.querySelector('.sheet-dialog .sheet-import-file-name')?.textContent`,
      dropped.csv.name,
    );
    await app.user.sees(
      previewNamesScript,
      gb18030Items.map(({ name }) => name),
    );
    assert.equal(
      await app.session.execute(`return document.querySelector('.sheet-import-encoding')?.value`),
      'gb18030',
    );
    assert.deepEqual(await app.session.execute(stateScript), stayed(true));

    // Too large to be read: the shell hands over only its name and size, and the dialog says so.
    assert.equal(await drop(windows[0], dropped.oversized.uri), 'accepted');
    await app.user.sees(
      `return document.querySelector('.sheet-dialog .sheet-import-error')?.textContent.includes('20 MB')
        && document.querySelector('.sheet-dialog .sheet-import-file-name')?.textContent`,
      dropped.oversized.name,
    );
    assert.deepEqual(await app.session.execute(stateScript), stayed(true));
    await app.stop();
  },
);

// What the open dialogs and their fields hold, and the notice over them.
const keptScript = `return {
  dialogs: [...document.querySelectorAll('[role="dialog"][aria-modal="true"]')].map((dialog) => dialog.className),
  fields: [...document.querySelectorAll('[role="dialog"] :is(input[type=text], input[type=number], textarea)')]
    .map((field) => field.value).filter(Boolean),
  notice: document.querySelector('.drop-refused-notice[role="status"]')?.textContent ?? null,
}`;

test(
  'a spreadsheet dropped over the editor or the tracker leaves it and what was typed as they were, and the page says why',
  { timeout: 180_000 },
  async () => {
    const app = await sandbox.startApp();
    await reopenWith(app.session, JSON.stringify(trackedBookLibrary), 'zh');
    const [windowId] = await sandbox.windows();
    const { refused } = keptInputTexts.zh;

    await app.user.press('.header-controls .btn-primary');
    await app.user.type(await app.user.formField('名称'), 'Walkman');
    await app.user.type(await app.user.formField('备注'), 'a gift');
    assert.equal(await drop(windowId, dropped.csv.uri), 'accepted');
    await app.user.sees(keptScript, {
      dialogs: ['item-form-overlay'],
      fields: ['Walkman', 'a gift'],
      notice: refused,
    });
    await app.user.closeDialog('.item-form-close', '.item-form-overlay');
    // The notice goes by itself, so the next one is the tracker's own.
    await app.user.sees(keptScript, { dialogs: [], fields: [], notice: null });

    await app.user.pressIn('.item-card', 'h3', 'Dune', '跟踪进度');
    const percent = await app.user.find('.progress-input-row input[type=number]');
    await app.session.execute(`arguments[0].select()`, percent);
    await app.user.type(percent, '60');
    await app.user.type(await app.user.find('.progress-note textarea'), 'half way');
    assert.equal(await drop(windowId, dropped.csv.uri), 'accepted');
    await app.user.sees(keptScript, {
      dialogs: ['progress-overlay'],
      fields: ['60', 'half way'],
      notice: refused,
    });
    await app.stop();
  },
);
