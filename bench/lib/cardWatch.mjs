// A frame-by-frame watch on the list's cards as they come: the first painted frame with a card, the
// first in which the cards fill the window, and the first with every card expected. The list may
// draw a first screenful and the rest in a later frame, or everything at once, when all three are
// the same frame.

// Runs in the page; sent as source text, so it closes over nothing. Times are on the page's clock,
// each that of the task that follows the frame's paint.
export function watchCards(expected) {
  const cards = document.getElementsByClassName('item-card');
  const watch = {
    expected,
    cardsBefore: cards.length,
    firstCard: null,
    screenful: null,
    whole: null,
  };
  window.benchCards = watch;
  // A card's bottom edge reaches the window's bottom, or every card is there on a shorter list.
  const fillsWindow = () => {
    if (cards.length === expected) return true;
    for (const card of cards) {
      if (card.getBoundingClientRect().bottom >= window.innerHeight) return true;
    }
    return false;
  };
  const stamped = new Set();
  const onFrame = () => {
    const shown = [];
    if (cards.length > 0) shown.push('firstCard');
    if (cards.length > 0 && !stamped.has('screenful') && fillsWindow()) shown.push('screenful');
    if (cards.length === expected) shown.push('whole');
    const fresh = shown.filter((name) => !stamped.has(name));
    for (const name of fresh) stamped.add(name);
    if (fresh.length > 0) {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        for (const name of fresh) watch[name] = performance.now();
      };
      channel.port2.postMessage(null);
    }
    if (!stamped.has('whole')) requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
}

// Runs in the page: the watch once every card expected has been painted, within 100 seconds.
export function cardsWatched() {
  const deadline = performance.now() + 100_000;
  return new Promise((done, fail) => {
    const look = () => {
      const watch = window.benchCards;
      if (watch.whole !== null) done(watch);
      else if (performance.now() < deadline) requestAnimationFrame(look);
      else {
        const shown = document.getElementsByClassName('item-card').length;
        fail(new Error(`${shown} cards shown, ${watch.expected} expected`));
      }
    };
    look();
  });
}
