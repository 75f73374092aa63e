// Runs the test variant of the app under WebKitWebDriver in a sandbox of its own: its own X
// display, home, XDG folders and driver port, all removed again at the end.
import { closeSync, openSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { userOf } from './appUser.mjs';
import { openDisplay } from './display.mjs';
import {
  commandName,
  descendants,
  isAlive,
  runToEnd,
  startGroup,
  stopAllGroups,
  stopGroup,
  waitUntil,
} from './processes.mjs';
import { newSession, waitForDriver } from './webdriver.mjs';

export const origin = 'curiotheque://localhost';

export function requiredSetting(name) {
  const value = process.env[name];
  if (!value) {
    throw new Error(`${name} is not set`);
  }
  return value;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

function quietEnvironment(overrides) {
  const env = { ...process.env, ...overrides };
  delete env.WEBKIT_INSPECTOR_SERVER;
  return env;
}

export async function openSandbox() {
  const root = await mkdtemp(join(tmpdir(), 'curiotheque-app-test-'));
  const folders = {
    home: join(root, 'home'),
    data: join(root, 'data'),
    cache: join(root, 'cache'),
    config: join(root, 'config'),
    runtime: join(root, 'runtime'),
  };
  for (const folder of Object.values(folders)) {
    await mkdir(folder, { recursive: true, mode: 0o700 });
  }
  // Left for the app to create, as on a system where the folder was never made.
  const downloads = join(folders.home, 'saved files');
  await writeFile(join(folders.config, 'user-dirs.dirs'), `XDG_DOWNLOAD_DIR="$HOME/saved files"\n`);
  const baseEnv = quietEnvironment({
    HOME: folders.home,
    XDG_DATA_HOME: folders.data,
    XDG_CACHE_HOME: folders.cache,
    XDG_CONFIG_HOME: folders.config,
    XDG_RUNTIME_DIR: folders.runtime,
    XDG_DOWNLOAD_DIR: downloads,
    DBUS_SESSION_BUS_ADDRESS: 'disabled:',
    NO_AT_BRIDGE: '1',
  });
  const dispose = async () => {
    await stopAllGroups();
    // A process of the app can still be writing its caches as it ends: the removal tries again.
    await rm(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  // A runner's timeout must not leave the display, driver or app behind.
  for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
    process.once(signal, () => dispose().finally(() => process.exit(1)));
  }
  const env = { ...baseEnv, DISPLAY: await openDisplay(baseEnv) };
  return {
    root,
    env,
    downloads,
    dataFolder: join(folders.data, 'com.curiotheque.desktop'),
    startApp: (options) => startApp(env, options),
    windows: () => appWindows(env),
    closeWindow: (id) => closeWindow(env, id),
    dispose,
  };
}

// The page is ready once the shell has left its loading card.
export const pageReadyScript = `return document.readyState === 'complete'
  && location.href.startsWith('${origin}/')
  && document.querySelector('h1') !== null
  && document.querySelector('.status-card') === null`;

// `log`, when given, is a file that receives the driver's and the app's standard error.
export async function startDriver(env, { log } = {}) {
  const port = await freePort();
  const stderr = log === undefined ? 'inherit' : openSync(log, 'a');
  const driver = startGroup('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env,
    stdio: ['ignore', 'ignore', stderr],
  });
  if (log !== undefined) {
    closeSync(stderr);
  }
  const base = `http://127.0.0.1:${port}`;
  await waitForDriver(base);
  return { driver, base };
}

// Starts the app through a fresh driver and waits until its page is ready.
export async function startApp(env, { binary = requiredSetting('CURIOTHEQUE_APP'), log } = {}) {
  const { driver, base } = await startDriver(env, { log });
  const session = await newSession(base, binary, ['--automation']);
  return attachApp(driver, session);
}

export async function attachApp(driver, session) {
  const hostPid = await waitUntil(
    () => descendants(driver.pid).find((pid) => commandName(pid).startsWith('curiotheque')),
    { what: 'the app process' },
  );
  await session.waitFor(pageReadyScript, { what: 'the page to be ready' });
  return {
    session,
    // Acts on the page by the labels on screen.
    user: userOf(session),
    hostPid,
    driver,
    hostRunning: () => isAlive(hostPid),
    async stop() {
      await Promise.race([
        session.delete().catch(() => {}),
        new Promise((resolve) => setTimeout(resolve, 3_000)),
      ]);
      await stopGroup(driver);
    },
  };
}

// The visible X windows a search finds that are of one type (_NET_WM_WINDOW_TYPE_<type>).
export async function visibleWindows(env, search, type) {
  const found = await runToEnd('xdotool', ['search', '--onlyvisible', ...search], { env });
  const ids = found.stdout.toString().split('\n').filter(Boolean);
  const types = await Promise.all(
    ids.map((id) => runToEnd('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE'], { env })),
  );
  return ids.filter((_, index) =>
    types[index].stdout.toString().includes(`_NET_WM_WINDOW_TYPE_${type}`),
  );
}

// Tooltips and popup menus are X windows with the app's name too; only normal ones are windows.
export function appWindows(env) {
  return visibleWindows(env, ['--name', '^Curiotheque$'], 'NORMAL');
}

// Sends WM_DELETE_WINDOW, as a window manager's close button does.
export async function closeWindow(env, id) {
  const result = await runToEnd(requiredSetting('CURIOTHEQUE_REQUEST_CLOSE'), [id], { env });
  if (result.status !== 0) {
    throw new Error(`closing window ${id} failed: ${result.stderr}`);
  }
}

export { stopAllGroups };
