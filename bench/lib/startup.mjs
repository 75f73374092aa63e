// Start-up time and idle memory of the app under Xvfb against the same page in headless
// Chromium. Usage: node startup.mjs <build folder> <page build folder>
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { attachApp, closeWindow, openSandbox, startDriver } from '../../tests/lib/app.mjs';
import { isAlive, startGroup, stopGroup, waitUntil } from '../../tests/lib/processes.mjs';
import { newSession } from '../../tests/lib/webdriver.mjs';
import { cardJumpReport, describeCardJumps, installCardJumpWatch } from './cardJumps.mjs';
import { mediansOf, printFigure } from './figures.mjs';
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
import { manyItemsLibraryText } from '../../tests/lib/manyItemsLibrary.mjs';
import { serveFolder } from './staticServer.mjs';
import { tableLines } from './textTable.mjs';

const runs = 5;
const itemCount = 1000;
const pollMs = 20;
const [buildFolder, pageFolder] = process.argv.slice(2).map((path) => resolve(path));
const shippedBinary = join(buildFolder, 'host/app/curiotheque');
const automationBinary = join(buildFolder, 'host/app/curiotheque-automation');
process.env.CURIOTHEQUE_REQUEST_CLOSE = join(buildFolder, 'host/app/curiotheque_close_window');

// Page-side clock readings, in milliseconds since the epoch.
const domContentLoadedScript = `const entry = performance.getEntriesByType('navigation')[0];
  return entry && entry.domContentLoadedEventEnd > 0
    && performance.timeOrigin + entry.domContentLoadedEventEnd`;
const firstCardScript = `return document.querySelector('.item-card') !== null
  && performance.timeOrigin + performance.now()`;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function windowMappedAfter(sandbox, started) {
  for (;;) {
    if ((await sandbox.windows()).length > 0) {
      return Date.now() - started;
    }
    await sleep(pollMs);
  }
}

async function measureWebKitRun(sandbox) {
  const { driver, base } = await startDriver(sandbox.env);
  const started = Date.now();
  const mapped = windowMappedAfter(sandbox, started);
  const app = await attachApp(driver, await newSession(base, automationBinary, ['--automation']));
  const domContentLoaded = (await app.session.execute(domContentLoadedScript)) - started;
  const firstCard =
    (await app.session.waitFor(firstCardScript, { timeoutMs: 60_000, intervalMs: pollMs })) -
    started;
  const windowMapped = await mapped;
  await sleep(1000);
  const memory = await peakIdleMemory(appTree(app.hostPid));
  await closeApp(sandbox, app);
  return { domContentLoaded, firstCard, windowMapped, ...memory };
}

// A run of its own, as reading every card's place each frame slows the page a little.
async function watchWebKitCards(sandbox) {
  const { driver, base } = await startDriver(sandbox.env);
  const session = await newSession(base, automationBinary, ['--automation']);
  await runAtPageStart(session, `if (!window.benchCardJumps) (${installCardJumpWatch})()`);
  const app = await attachApp(driver, session);
  const report = await app.session.waitFor(cardJumpReport, { timeoutMs: 60_000 });
  await closeApp(sandbox, app);
  return report;
}

async function measureShippedRun(sandbox) {
  const started = Date.now();
  const app = startGroup(shippedBinary, [], { env: sandbox.env });
  const windowMapped = await windowMappedAfter(sandbox, started);
  // Without a driver there is no page to ask; by now the page has long been drawn.
  await sleep(4000);
  const memory = await peakIdleMemory(appTree(app.pid));
  await closeWindow(sandbox.env, (await sandbox.windows())[0]);
  await waitUntil(() => !isAlive(app.pid), { what: 'the shipped app to end' });
  await stopGroup(app);
  return { windowMapped, ...memory };
}

async function measureChromiumRun(profile, url) {
  const started = Date.now();
  const context = await launchChromiumProfile(profile);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const domContentLoaded = (await page.evaluate(new Function(domContentLoadedScript))) - started;
  const firstCard =
    (await waitUntil(() => page.evaluate(new Function(firstCardScript)), {
      timeoutMs: 60_000,
      intervalMs: pollMs,
      what: 'a card',
    })) - started;
  await sleep(1000);
  const memory = await peakIdleMemory(chromiumProcesses);
  await context.close();
  return { domContentLoaded, firstCard, ...memory };
}

async function watchChromiumCards(profile, url) {
  const context = await launchChromiumProfile(profile);
  const page = context.pages()[0] ?? (await context.newPage());
  await page.addInitScript(installCardJumpWatch);
  await page.goto(url);
  const report = await waitUntil(() => page.evaluate(new Function(cardJumpReport)), {
    timeoutMs: 60_000,
    what: 'a second of cards',
  });
  await context.close();
  return report;
}

function printTable(webkit, chromiumFigures, shipped, jumps) {
  const mib = (kib) => `${(kib / 1024).toFixed(0)} MiB`;
  const ms = (value) => `${Math.round(value)} ms`;
  const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : '-');
  const rows = [
    [
      'exec → DOMContentLoaded',
      ms(webkit.domContentLoaded),
      ms(chromiumFigures.domContentLoaded),
      ratio(webkit.domContentLoaded, chromiumFigures.domContentLoaded),
    ],
    [
      `exec → first of ${itemCount} cards (polled)`,
      ms(webkit.firstCard),
      ms(chromiumFigures.firstCard),
      ratio(webkit.firstCard, chromiumFigures.firstCard),
    ],
    [
      'peak PSS, idle, process tree',
      mib(webkit.pss),
      mib(chromiumFigures.pss),
      ratio(webkit.pss, chromiumFigures.pss),
    ],
    [
      'peak RSS, idle, process tree',
      mib(webkit.rss),
      mib(chromiumFigures.rss),
      ratio(webkit.rss, chromiumFigures.rss),
    ],
    ['processes', `${webkit.processes}`, `${chromiumFigures.processes}`, ''],
  ];
  const header = ['', 'app (test variant, Xvfb)', 'headless Chromium', 'ratio'];
  console.log(`\nMedians of ${runs} runs, ${itemCount} items stored\n`);
  for (const line of tableLines([header, ...rows])) {
    console.log(line);
  }
  console.log('\nTest variant against the shipped executable (no driver), medians:');
  console.log(
    `  exec → window mapped: ${ms(webkit.windowMapped)} (driven) vs ${ms(shipped.windowMapped)} (shipped)`,
  );
  console.log(
    `  peak PSS idle: ${mib(webkit.pss)} vs ${mib(shipped.pss)}; peak RSS idle: ${mib(webkit.rss)} vs ${mib(shipped.rss)}`,
  );
  console.log(`\nCards changing column after they first appear (target: none):`);
  console.log(`  ${describeCardJumps('app', jumps.webkit)}`);
  console.log(`  ${describeCardJumps('headless Chromium', jumps.chromium)}`);
  console.log('');
  printFigure({
    figure: `card column changes, first second of ${itemCount} cards, app`,
    value: jumps.webkit.jumpCount,
    unit: 'changes',
  });
  printFigure({
    figure: `exec → first of ${itemCount} cards, app`,
    value: webkit.firstCard,
    unit: 'ms',
    reference: chromiumFigures.firstCard,
    referenceNote: 'Chromium',
    target: 0.75,
  });
  printFigure({
    figure: `peak PSS idle, ${itemCount} items, app`,
    value: webkit.pss / 1024,
    unit: 'MiB',
    reference: chromiumFigures.pss / 1024,
    referenceNote: 'Chromium',
    target: 0.75,
  });
}

const sandbox = await openSandbox();
const profile = await mkdtemp(join(tmpdir(), 'curiotheque-bench-chromium-'));
const server = await serveFolder(pageFolder);
try {
  await seedApp(sandbox, automationBinary, manyItemsLibraryText(itemCount));
  const webkitSamples = [];
  const shippedSamples = [];
  for (let run = 0; run < runs; run += 1) {
    webkitSamples.push(await measureWebKitRun(sandbox));
    shippedSamples.push(await measureShippedRun(sandbox));
    console.error(
      `app run ${run + 1}: ${JSON.stringify(webkitSamples.at(-1))}; shipped ${JSON.stringify(shippedSamples.at(-1))}`,
    );
  }
  await seedChromium(profile, server.url, manyItemsLibraryText(itemCount));
  const chromiumSamples = [];
  for (let run = 0; run < runs; run += 1) {
    chromiumSamples.push(await measureChromiumRun(profile, server.url));
    console.error(`Chromium run ${run + 1}: ${JSON.stringify(chromiumSamples.at(-1))}`);
  }
  const jumps = {
    webkit: await watchWebKitCards(sandbox),
    chromium: await watchChromiumCards(profile, server.url),
  };
  printTable(
    mediansOf(webkitSamples),
    mediansOf(chromiumSamples),
    mediansOf(shippedSamples),
    jumps,
  );
} finally {
  await server.close();
  await sandbox.dispose();
  await rm(profile, { recursive: true, force: true });
}
