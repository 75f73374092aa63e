import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, test } from 'node:test';
import { openSandbox, origin } from '../lib/app.mjs';
import { startCountingServer } from '../lib/countingServer.mjs';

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

// Each script gets the loopback server's base and `place`, which adds a marked element to the
// page that the next attempt starts without.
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
  { name: 'replacing the location', script: `location.replace(arguments[0] + '/replaced')` },
  { name: 'assigning the location', script: `location.assign(arguments[0] + '/assigned')` },
  {
    name: 'submitting a form by GET',
    script: `place('form', { action: arguments[0] + '/form-get', method: 'get' }).submit()`,
  },
  {
    name: 'submitting a form by POST',
    script: `place('form', { action: arguments[0] + '/form-post', method: 'post' }).submit()`,
  },
  {
    name: 'submitting a form into a new window',
    script: `place('form', { action: arguments[0] + '/form-blank', target: '_blank' }).submit()`,
  },
  {
    name: 'clicking a link that opens a new window',
    script: `place('a', { id: 'away-link', href: arguments[0] + '/blank', target: '_blank' })`,
    click: '#away-link',
  },
  {
    name: 'clicking a download link to a remote file',
    script: `place('a', { id: 'away-link', href: arguments[0] + '/a.txt', download: 'a.txt' })`,
    click: '#away-link',
  },
  {
    name: 'clicking a link to a data URL',
    script: `place('a', { id: 'away-link', href: 'data:text/html,away' })`,
    click: '#away-link',
  },
  {
    name: 'clicking a link to a file',
    script: `place('a', { id: 'away-link', href: 'file:///etc/hostname' })`,
    click: '#away-link',
  },
  {
    name: 'clicking a javascript: link that sets the location',
    script: `place('a', { id: 'away-link',
      href: 'javascript:location.href = ' + JSON.stringify(arguments[0] + '/javascript') })`,
    click: '#away-link',
  },
  {
    name: 'clicking a link that pings',
    script: `place('a', { id: 'away-link', href: '#pinged', ping: arguments[0] + '/ping' })`,
    click: '#away-link',
  },
  {
    name: 'a refresh meta element',
    script: `const content = '0;url=' + arguments[0] + '/meta';
      document.head.append(place('meta', { httpEquiv: 'refresh', content }));`,
  },
  {
    name: 'opening a javascript: URL in a window',
    script: `window.open('javascript:location.href = ' + JSON.stringify(arguments[0] + '/opened'))`,
  },
  { name: 'opening a data URL in a window', script: `window.open('data:text/html,away')` },
  {
    name: 'a frame on a loopback URL',
    script: `place('iframe', { src: arguments[0] + '/frame' })`,
    framesStayBlank: true,
  },
  {
    name: 'a frame on a file',
    script: `place('iframe', { src: 'file:///etc/hostname' })`,
    framesStayBlank: true,
  },
  {
    name: 'a srcdoc frame that moves the top window',
    script: `place('iframe', { srcdoc: '<script>top.location = ' +
      JSON.stringify(arguments[0] + '/srcdoc') + '</' + 'script>' })`,
    framesStayBlank: true,
  },
  {
    name: 'a frame of the page setting the top location',
    script: `const frame = place('iframe', {});
      frame.contentWindow.eval('top.location = ' + JSON.stringify(arguments[0] + '/from-frame'));`,
    framesStayBlank: true,
  },
  { name: 'an object element', script: `place('object', { data: arguments[0] + '/object' })` },
  { name: 'an embed element', script: `place('embed', { src: arguments[0] + '/embed' })` },
  {
    name: 'a prefetch link',
    script: `const href = arguments[0] + '/prefetch';
      document.head.append(place('link', { rel: 'prefetch', href }));`,
  },
  { name: 'a beacon', script: `navigator.sendBeacon(arguments[0] + '/beacon', 'away')` },
  {
    // The host lets the page's own blob: URLs through for downloads; shown, one would replace it.
    name: 'setting location to a blob URL of the page',
    script: `location.href = URL.createObjectURL(new Blob(['<p>away</p>'], { type: 'text/html' }))`,
  },
  {
    name: 'registering a service worker',
    script: `navigator.serviceWorker.register('/worker.js').catch(() => {})`,
  },
];

// A frame that loaded nothing keeps its blank document, or never got one when the engine refused
// its address outright; one that went elsewhere cannot be read.
const framesStayBlankScript = `return [...document.querySelectorAll('iframe')].every((frame) => {
    try {
      return frame.contentWindow === null || frame.contentWindow.location.href === 'about:blank';
    } catch {
      return false;
    }
  })`;

for (const { name, script, click, framesStayBlank } of attempts) {
  test(`${name} leaves the page where it is`, { timeout: 60_000 }, async () => {
    const marker = randomUUID();
    await app.session.execute(`window.stayMarker = arguments[0]`, marker);
    await app.session.execute(
      `const base = arguments[0];
      const place = (tag, properties) => {
        const element = Object.assign(document.createElement(tag), properties);
        element.dataset.away = '';
        if (tag === 'a') element.textContent = 'away';
        document.body.prepend(element);
        return element;
      };
      setTimeout(() => {
      (function () { ${script} }).call(null, base); }, 0);`,
      server.base,
    );
    try {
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
      if (framesStayBlank) {
        assert.equal(await app.session.execute(framesStayBlankScript), true, 'a frame left');
      }
    } finally {
      await app.session.execute(
        `document.querySelectorAll('[data-away], #away-link').forEach((e) => e.remove())`,
      );
    }
  });
}
