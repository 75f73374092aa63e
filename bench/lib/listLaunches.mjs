// Starting the app (test variant) and headless Chromium afresh on a stored library, in turn, so
// that a busy spell of the machine falls on both alike: from exec to the first painted frame with a
// card, with the window filled with cards and with every card, and the idle memory after.
import { attachApp, startDriver } from '../../tests/lib/app.mjs';
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';
import { newSession } from '../../tests/lib/webdriver.mjs';
import { cardsWatched, watchCards } from './cardWatch.mjs';
import { mediansOf } from './figures.mjs';
import {
  appTree,
  chromiumProcesses,
  closeApp,
  launchChromiumProfile,
  runAtPageStart,
  seedApp,
  seedChromium,
} from './launches.mjs';
import { peakIdleMemory } from './memory.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const idleMemory = (listPids) => peakIdleMemory(listPids, { samples: 5 });

// Epoch times of the watch's frames less the time of exec.
function sinceExec(watch, timeOrigin, started) {
  if (watch.cardsBefore > 0) throw new Error('the watch came after the first card');
  const since = (at) => timeOrigin + at - started;
  return {
    firstCard: since(watch.firstCard),
    screenful: since(watch.screenful),
    whole: since(watch.whole),
  };
}

async function timeAppStart(sandbox, binary, count) {
  const { driver, base } = await startDriver(sandbox.env);
  const started = Date.now();
  const session = await newSession(base, binary, ['--automation']);
  await runAtPageStart(session, `if (!window.benchCards) (${watchCards})(${count})`);
  const app = await attachApp(driver, session);
  await session.call('POST', '/timeouts', { script: 120_000 });
  const watch = await session.evaluate(cardsWatched);
  const timeOrigin = await session.execute('return performance.timeOrigin');
  await sleep(1000);
  const { pss } = await idleMemory(appTree(app.hostPid));
  await closeApp(sandbox, app);
  return { ...sinceExec(watch, timeOrigin, started), pss };
}

async function timeChromiumStart(profile, url, count) {
  const started = Date.now();
  const context = await launchChromiumProfile(profile);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.addInitScript(watchCards, count);
  await page.goto(url);
  const watch = await page.evaluate(cardsWatched);
  const timeOrigin = await page.evaluate(() => performance.timeOrigin);
  await sleep(1000);
  const { pss } = await idleMemory(chromiumProcesses);
  await context.close();
  return { ...sinceExec(watch, timeOrigin, started), pss };
}

// A start whose watch came too late is tried again.
async function sample(start, what) {
  for (let attempt = 1; ; attempt += 1) {
    try {
      const figures = await start();
      console.error(`${what}: ${JSON.stringify(figures)}`);
      return figures;
    } catch (error) {
      if (attempt === 3 || !error.message.startsWith('the watch')) throw error;
      console.error(`${what}: ${error.message}; once more`);
    }
  }
}

// Medians of `runs` starts of each on a library of `count` items. The app runs in `sandbox`,
// Chromium on the page served at `url` with its profile in the folder `profile`.
export async function listLaunches({ sandbox, binary, profile, url }, count, runs) {
  const text = manyItemsLibraryText(count);
  await seedApp(sandbox, binary, text);
  await seedChromium(profile, url, text);
  const app = [];
  const chromium = [];
  for (let run = 0; run < runs; run += 1) {
    app.push(
      await sample(() => timeAppStart(sandbox, binary, count), `app, ${count} items, start`),
    );
    chromium.push(
      await sample(() => timeChromiumStart(profile, url, count), `Chromium, ${count} items, start`),
    );
  }
  return { app: mediansOf(app), chromium: mediansOf(chromium) };
}
