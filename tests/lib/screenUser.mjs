// Acts on the app's windows through the X server the way a person does, for what no driver can
// reach: the shipped executable, and the GTK file chooser (WebKit never opens it for a page under
// automation). Places are a window's own pixels, which are the page's CSS pixels.
import assert from 'node:assert/strict';
import { visibleWindows } from './app.mjs';
import { runToEnd, waitUntil } from './processes.mjs';

async function xdotool(env, args) {
  const result = await runToEnd('xdotool', args, { env });
  if (result.status !== 0) {
    throw new Error(`xdotool ${args.join(' ')} failed: ${result.stderr}`);
  }
  return result.stdout.toString();
}

// Keys go to the focused window, as typed on the keyboard.
export async function pressKeys(env, windowId, ...keys) {
  await xdotool(env, ['windowfocus', '--sync', windowId, 'key', ...keys]);
}

export async function typeText(env, windowId, text) {
  await xdotool(env, ['windowfocus', '--sync', windowId, 'type', text]);
}

export async function clickAt(env, windowId, [x, y]) {
  await xdotool(env, [
    'mousemove',
    '--window',
    windowId,
    `${Math.round(x)}`,
    `${Math.round(y)}`,
    'click',
    '1',
  ]);
}

export async function resizeWindow(env, windowId, [width, height]) {
  await xdotool(env, ['windowsize', '--sync', windowId, `${width}`, `${height}`]);
}

// The colour of one pixel of the window, as #rrggbb.
export async function colourAt(env, windowId, [x, y]) {
  const grab = `1x1+${Math.round(x)}+${Math.round(y)}`;
  const result = await runToEnd(
    'import',
    ['-silent', '-window', windowId, '-crop', grab, '-depth', '8', 'txt:-'],
    { env },
  );
  const colour = /#[0-9A-F]{6}/i.exec(result.stdout.toString());
  if (result.status !== 0 || colour === null) {
    throw new Error(`no colour read at ${grab}: ${result.stderr}`);
  }
  return colour[0].toLowerCase();
}

// The app's visible dialog windows, such as the file chooser, which has a title of its own.
export function dialogWindows(env) {
  return visibleWindows(env, ['--class', '^curiotheque'], 'DIALOG');
}

export async function waitForDialog(env, { timeoutMs = 30_000 } = {}) {
  return waitUntil(async () => (await dialogWindows(env))[0], {
    timeoutMs,
    intervalMs: 250,
    what: 'the file chooser',
  });
}

// Picks a file in the GTK file chooser as a person who knows where it is: the location field
// (Ctrl+L), its path typed in, Return. A Return that only closes the field's completion list
// leaves the dialog open; Return is pressed again then, never once the dialog is gone, where it
// would reach the page and open the chooser again.
export async function chooseInFileChooser(env, dialogId, path) {
  await pressKeys(env, dialogId, 'ctrl+l');
  await typeText(env, dialogId, path);
  const open = async () => (await dialogWindows(env)).includes(dialogId);
  for (let attempt = 0; attempt < 3 && (await open()); attempt += 1) {
    await pressKeys(env, dialogId, 'Return');
    await waitUntil(async () => !(await open()), {
      timeoutMs: 10_000,
      intervalMs: 250,
    }).catch(() => {});
  }
  assert.equal(await open(), false, 'the file chooser took the file');
}
