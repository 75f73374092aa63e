// What the bulk benchmark runs in the page: a clock for Ctrl+A and for the library's writes, a type
// chosen in the bulk bar or the undo notice's button pressed, timed to the library stored and to
// the cards painted, and looks at what is stored. Each is a plain function sent as source text.

// Keeps the times of Ctrl+A, from its keydown to the first frame painted with every card's box
// checked (a task posted from requestAnimationFrame runs after that frame's paint), and wraps the
// storage's writes so a change can tell when the library was written.
export function installBulkClock(key) {
  const clock = { selectAll: [], written: null };
  window.benchBulk = clock;
  const write = Storage.prototype.setItem;
  Storage.prototype.setItem = function setItem(name, value) {
    write.call(this, name, value);
    if (name === key && clock.written) clock.written(performance.now());
  };
  document.addEventListener(
    'keydown',
    (event) => {
      if (!event.ctrlKey || event.key.toLowerCase() !== 'a') return;
      const checked = (boxes) => boxes.length > 0 && Array.from(boxes).every((box) => box.checked);
      // The same keys select none when all are selected; only selecting all is timed.
      if (checked(document.querySelectorAll('.card-select'))) return;
      const now = performance.now();
      const started = event.timeStamp > 0 && event.timeStamp <= now ? event.timeStamp : now;
      const look = () => {
        if (!checked(document.querySelectorAll('.card-select'))) {
          requestAnimationFrame(look);
          return;
        }
        const channel = new MessageChannel();
        channel.port1.onmessage = () => clock.selectAll.push(performance.now() - started);
        channel.port2.postMessage(null);
      };
      requestAnimationFrame(look);
    },
    true,
  );
}

// Chooses a type in the bulk bar as the select reports a user's choice, or with `undo` presses the
// undo notice's button, and times it to the library written and to the first frame painted with
// `expected` cards showing `type`.
export function timeChange({ type, expected, undo }) {
  const clock = window.benchBulk;
  const select = document.querySelector('.bulk-type');
  const label = Array.from(select.options).find((option) => option.value === type).textContent;
  const rows = () => document.querySelectorAll('.item-card .item-body > p:first-of-type');
  const showing = () =>
    Array.from(rows()).filter((row) => row.textContent.endsWith(` ${label}`)).length;
  return new Promise((done, fail) => {
    let stored = null;
    const started = performance.now();
    clock.written = (at) => {
      clock.written = null;
      stored = at - started;
    };
    const look = () => {
      if (performance.now() - started > 60_000) {
        fail(new Error(`${expected} cards not showing ${type} within a minute`));
        return;
      }
      if (stored === null || showing() !== expected) {
        requestAnimationFrame(look);
        return;
      }
      const channel = new MessageChannel();
      channel.port1.onmessage = () => done({ stored, painted: performance.now() - started });
      channel.port2.postMessage(null);
    };
    if (undo) {
      document.querySelector('.undo-notice-undo').click();
    } else {
      select.value = type;
      select.dispatchEvent(new Event('change', { bubbles: true }));
    }
    requestAnimationFrame(look);
  });
}

// The types the stored library's items have.
export function storedTypes(key) {
  return [...new Set(JSON.parse(localStorage.getItem(key)).items.map((item) => item.type))];
}

// Keeps the stored library's text, for a later look at whether an undo wrote it back exactly.
export function keepStored(key) {
  window.benchKept = localStorage.getItem(key);
}

export function storedAsKept(key) {
  return localStorage.getItem(key) === window.benchKept;
}
