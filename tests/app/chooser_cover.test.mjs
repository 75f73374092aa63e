import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, test } from 'node:test';
import { openSandbox, requiredSetting, startApp } from '../lib/app.mjs';
import { writeLargePhoto } from '../lib/largePhoto.mjs';
import { libraryKey } from '../lib/library.mjs';
import { startGroup, waitUntil } from '../lib/processes.mjs';
import {
  chooseInFileChooser,
  clickAt,
  colourAt,
  dialogWindows,
  pressKeys,
  resizeWindow,
  typeText,
  waitForDialog,
} from '../lib/screenUser.mjs';

const sandbox = await openSandbox();
after(() => sandbox.dispose());

// Large enough to show the whole editor up to its cover button without scrolling.
const windowSize = [1280, 1000];

// Where the editor's name field, cover button and preview are, and how the button and an empty
// preview look, as the test variant draws them at the same window size in a library of its own.
async function measureEditor() {
  const data = join(sandbox.root, 'measured');
  await mkdir(data);
  const app = await startApp({ ...sandbox.env, XDG_DATA_HOME: data });
  const [window] = await sandbox.windows();
  await resizeWindow(sandbox.env, window, windowSize);
  await app.session.waitFor(
    `return innerWidth === ${windowSize[0]} && innerHeight === ${windowSize[1]}`,
    { what: 'the resized window' },
  );
  await pressKeys(sandbox.env, window, 'ctrl+n');
  // Points inside each control, clear of its text.
  const places = await app.session.waitFor(
    `const box = (selector) => document.querySelector(selector)?.getBoundingClientRect();
    const name = box('.item-form-field input');
    const button = box('.image-upload-root label.image-upload-btn-primary');
    const preview = box('.image-upload-preview');
    return name && button && preview && {
      name: [name.x + name.width / 2, name.y + name.height / 2],
      button: [button.x + 4, button.y + button.height / 2],
      preview: [preview.x + 12, preview.y + 12],
    }`,
    { timeoutMs: 30_000, what: 'the editor' },
  );
  // Read once the editor has finished sliding in and is on screen.
  await app.session.evaluate(async () => {
    await Promise.all(document.getAnimations().map((animation) => animation.finished));
    for (let frame = 0; frame < 2; frame += 1) {
      await new Promise((drawn) => requestAnimationFrame(drawn));
    }
  });
  const looks = {
    button: await colourAt(sandbox.env, window, places.button),
    emptyPreview: await colourAt(sandbox.env, window, places.preview),
  };
  await app.stop();
  return { places, looks };
}

test(
  'a large photo picked through the file chooser first thing after start becomes the cover',
  { timeout: 220_000 },
  async () => {
    const photo = join(sandbox.root, 'photo.jpg');
    await writeLargePhoto(photo);
    const { places, looks } = await measureEditor();
    const { env } = sandbox;

    const shipped = startGroup(requiredSetting('CURIOTHEQUE_SHIPPED_APP'), [], {
      env,
    });
    const window = await waitUntil(async () => (await sandbox.windows())[0], {
      what: 'the app window',
    });
    await resizeWindow(env, window, windowSize);
    // A shortcut pressed before the page is ready is lost; a person presses it again.
    await waitUntil(
      async () => {
        await pressKeys(env, window, 'ctrl+n');
        await sleep(1_000);
        return (await colourAt(env, window, places.button)) === looks.button;
      },
      { timeoutMs: 90_000, what: 'the editor of the shipped app' },
    );

    await clickAt(env, window, places.name);
    await typeText(env, window, 'Photo');
    await clickAt(env, window, places.button);
    await chooseInFileChooser(env, await waitForDialog(env), photo);
    await waitUntil(
      async () => (await colourAt(env, window, places.preview)) !== looks.emptyPreview,
      { timeoutMs: 120_000, intervalMs: 500, what: 'the picked photo in the preview' },
    );

    // Back in the name field, Return saves the item.
    await clickAt(env, window, places.name);
    await pressKeys(env, window, 'Return');
    await waitUntil(
      async () =>
        (await dialogWindows(env)).length === 0 &&
        (await colourAt(env, window, places.button)) !== looks.button,
      { what: 'the editor to close on saving' },
    );
    await sandbox.closeWindow(window);
    assert.equal(await shipped.exited, 0);

    const app = await sandbox.startApp();
    const items = await app.session.evaluate(
      (key) => JSON.parse(localStorage.getItem(key)).items,
      libraryKey,
    );
    assert.deepEqual(
      items.map(({ name }) => name),
      ['Photo'],
    );
    const cover = await app.session.evaluate(async (image) => {
      const picture = new Image();
      picture.src = image;
      await picture.decode();
      const [head, data] = image.split(',');
      return {
        head,
        bytes: atob(data).length,
        size: [picture.naturalWidth, picture.naturalHeight],
      };
    }, items[0].image);
    assert.equal(cover.head, 'data:image/jpeg;base64');
    assert.ok(cover.bytes <= 1024 * 1024, `${cover.bytes} bytes`);
    assert.deepEqual(cover.size, [1920, 1440]);
    await app.stop();
  },
);
