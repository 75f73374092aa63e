// Typing a word into the search field again and again: how long each typed character takes to show,
// how many times the list changes for the word, how long after the last key the list has settled,
// and how long the whole list takes to come back once the field is emptied.
import { cardsWatched, watchCards } from './cardWatch.mjs';
import { median, percentile } from './figures.mjs';
import { setSearchText } from './searchField.mjs';

// Runs in the page: times each key in the search field to the first frame painted after the field
// took it, and counts the list's changes with the frame each was painted in.
function installTypingClock() {
  const clock = { echoes: [], listChanges: [], keys: [] };
  window.benchTyping = clock;
  const afterPaint = (record) =>
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => record(performance.now());
      channel.port2.postMessage(null);
    });
  let pendingList = false;
  new MutationObserver(() => {
    if (pendingList) return;
    pendingList = true;
    afterPaint((painted) => {
      pendingList = false;
      clock.listChanges.push(painted);
    });
  }).observe(document.querySelector('.items-section'), {
    childList: true,
    subtree: true,
    characterData: true,
  });
  const field = document.querySelector('input[type=search]');
  let started = null;
  field.addEventListener(
    'keydown',
    (event) => {
      const now = performance.now();
      started = event.timeStamp > 0 && event.timeStamp <= now ? event.timeStamp : now;
      clock.keys.push(started);
    },
    true,
  );
  field.addEventListener('input', () => {
    // Only what a key typed; the benchmark empties the field between words without one.
    if (started === null) return;
    const from = started;
    started = null;
    afterPaint((painted) => clock.echoes.push(painted - from));
  });
}

// Waits until the list has changed at least `changes` times and then not for a second, and (when
// given) every key of the word has been painted.
async function settled(engine, { changes = 0, keys = 0 } = {}) {
  const deadline = Date.now() + 60_000;
  for (;;) {
    const clock = await engine.run(() => ({ ...window.benchTyping, now: performance.now() }));
    const quietSince = Math.max(clock.keys.at(-1) ?? 0, clock.listChanges.at(-1) ?? 0);
    if (
      clock.echoes.length >= keys &&
      clock.listChanges.length >= changes &&
      clock.now - quietSince > 1000
    ) {
      return clock;
    }
    if (Date.now() > deadline) {
      throw new Error(
        `${clock.echoes.length} of ${keys} keys and ${clock.listChanges.length} of ${changes} ` +
          'list changes painted within a minute',
      );
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

function resetClock() {
  window.benchTyping.echoes.length = 0;
  window.benchTyping.listChanges.length = 0;
  window.benchTyping.keys.length = 0;
}

// Types `word` `bursts` times, a key every `keyGapMs`, on the list of `cards` cards the page shows.
export async function typeBursts(engine, { word, keyGapMs, bursts, cards }) {
  await engine.run(installTypingClock);
  const echoes = [];
  const updates = [];
  const settles = [];
  const keyGaps = [];
  const widenings = [];
  // One burst first, not counted: the first render of a kind warms the engine up.
  for (let burst = -1; burst < bursts; burst += 1) {
    await engine.run(resetClock);
    await engine.typeSpaced('input[type=search]', word, keyGapMs);
    const clock = await settled(engine, { keys: word.length, changes: 1 });
    if (burst >= 0) {
      echoes.push(...clock.echoes);
      updates.push(clock.listChanges.length);
      settles.push(clock.listChanges.at(-1) - clock.keys.at(-1));
      keyGaps.push(...clock.keys.slice(1).map((key, index) => key - clock.keys[index]));
    }
    // Empties the field and waits for every card to be painted again: a burst typed while they are
    // still being laid out would time that layout, and count its paint as one of the word's list
    // changes. The list may come in two steps, the second more than a second after the first, so
    // a quiet second alone does not tell that it is whole.
    await engine.run(resetClock);
    await engine.run(watchCards, cards);
    const emptied = await engine.run(setSearchText, '');
    const widened = await engine.run(cardsWatched);
    await settled(engine);
    if (burst >= 0) widenings.push(widened.whole - emptied);
  }
  return {
    echoP50: median(echoes),
    echoP95: percentile(echoes, 0.95),
    updates: Math.max(...updates),
    settle: median(settles),
    // A driver that spaces keys wider than the page's rest lets the list follow mid-word.
    longestKeyGap: Math.max(...keyGaps),
    widen: median(widenings),
  };
}
