import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, test } from 'node:test';
import { openSandbox, origin } from './lib/app.mjs';
import { startCountingServer } from './lib/countingServer.mjs';

const sandbox = await openSandbox();
const server = await startCountingServer();
let app;
before(async () => {
  app = await sandbox.startApp();
});
after(async () => {
  await server.close();
  await sandbox.dispose();
});

// Each kind of load reports whether it got through; the CSS background has no event to wait for.
const loadScript = `
  const base = arguments[0];
  const done = arguments[arguments.length - 1];
  const outcomes = {};
  const kinds = ['img', 'fetch', 'script', 'stylesheet', 'websocket', 'eventsource'];
  const settle = (kind, outcome) => {
    outcomes[kind] ??= outcome;
    if (kinds.every((name) => name in outcomes)) done(outcomes);
  };
  const watch = (kind, element) => {
    element.onload = () => settle(kind, 'loaded');
    element.onerror = () => settle(kind, 'blocked');
  };
  const image = new Image();
  watch('img', image);
  image.src = base + '/image.png';
  fetch(base + '/fetch').then(() => settle('fetch', 'loaded'), () => settle('fetch', 'blocked'));
  const script = document.createElement('script');
  watch('script', script);
  script.src = base + '/script.js';
  document.head.append(script);
  const link = document.createElement('link');
  watch('stylesheet', link);
  link.rel = 'stylesheet';
  link.href = base + '/style.css';
  document.head.append(link);
  const styled = document.createElement('div');
  styled.style.cssText = 'width:10px;height:10px;background-image:url(' + base + '/background.png)';
  document.body.append(styled);
  try {
    const socket = new WebSocket(base.replace('http:', 'ws:') + '/socket');
    socket.onopen = () => settle('websocket', 'loaded');
    socket.onerror = () => settle('websocket', 'blocked');
  } catch {
    settle('websocket', 'blocked');
  }
  const events = new EventSource(base + '/events');
  events.onopen = () => settle('eventsource', 'loaded');
  events.onerror = () => {
    events.close();
    settle('eventsource', 'blocked');
  };`;

test('no request from the page reaches a loopback server', { timeout: 60_000 }, async () => {
  const outcomes = await app.session.executeAsync(loadScript, server.base);
  await sleep(1000);
  assert.deepEqual(server.requests, []);
  assert.deepEqual(outcomes, {
    img: 'blocked',
    fetch: 'blocked',
    script: 'blocked',
    stylesheet: 'blocked',
    websocket: 'blocked',
    eventsource: 'blocked',
  });
  // The server itself answers, so silence above means the page was stopped.
  assert.equal(await (await fetch(`${server.base}/check`)).text(), 'reached');
  server.requests.length = 0;
});

const attempts = [
  { name: 'setting location to a loopback URL', script: `location.href = arguments[0] + '/away'` },
  { name: 'opening a window', script: `window.open(arguments[0] + '/popup')` },
  { name: 'setting location to a file', script: `location.href = 'file:///etc/hostname'` },
  { name: 'setting location to a data URL', script: `location.href = 'data:text/html,away'` },
  {
    name: 'clicking a link',
    script: `const link = document.createElement('a');
      link.id = 'away-link';
      link.href = arguments[0] + '/link';
      link.textContent = 'away';
      document.body.prepend(link);`,
    click: '#away-link',
  },
];

for (const { name, script, click } of attempts) {
  test(`${name} leaves the page where it is`, { timeout: 60_000 }, async () => {
    const marker = randomUUID();
    await app.session.execute(`window.stayMarker = arguments[0]`, marker);
    await app.session.execute(
      `const base = arguments[0]; setTimeout(() => {
      (function () { ${script} }).call(null, base); }, 0);`,
      server.base,
    );
    if (click) {
      await app.session.waitFor(`return document.querySelector('${click}') !== null`);
      await app.session.click(await app.session.find(click));
    }
    await sleep(1000);
    const state = await app.session.execute(
      `return { marker: window.stayMarker, href: location.href }`,
    );
    assert.equal(state.marker, marker, 'the page was not replaced');
    assert.ok(state.href.startsWith(`${origin}/`), `still at ${state.href}`);
    assert.deepEqual(await app.session.windowHandles().then((handles) => handles.length), 1);
    assert.equal((await sandbox.windows()).length, 1);
    assert.deepEqual(server.requests, []);
  });
}
