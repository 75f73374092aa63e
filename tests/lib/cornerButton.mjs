// Page functions for the button fixed in the window's corner and the cards' buttons that pass under
// it. Points are in the window's coordinates.

// Scrolls the first delete button that can be brought there under the corner button's left part,
// where the two overlap. Returns that point and the card's name, or null when none can.
export function scrollDeleteUnderCorner() {
  const corner = document.querySelector('.shortcut-help-button').getBoundingClientRect();
  const point = { x: Math.round(corner.left + 6), y: Math.round(corner.top + corner.height / 2) };
  const furthest = document.documentElement.scrollHeight - window.innerHeight;
  for (const button of document.querySelectorAll('.item-card .btn-danger')) {
    const box = button.getBoundingClientRect();
    const scroll = Math.round(window.scrollY + box.top + box.height / 2 - point.y);
    if (box.left < point.x && box.right > point.x && scroll >= 0 && scroll <= furthest) {
      window.scrollTo(0, scroll);
      return { point, name: button.closest('.item-card').querySelector('h3').textContent };
    }
  }
  return null;
}

// The middle of the corner button, and of the delete button of the card drawn lowest at the right.
export function cornerPoints() {
  const middle = (element) => {
    const box = element.getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
  };
  const cards = [...document.querySelectorAll('.item-card')];
  const last = cards.reduce((found, card) => {
    const box = card.getBoundingClientRect();
    const lowest = found.getBoundingClientRect();
    return box.bottom > lowest.bottom || (box.bottom === lowest.bottom && box.right > lowest.right)
      ? card
      : found;
  });
  return {
    corner: middle(document.querySelector('.shortcut-help-button')),
    lastDelete: middle(last.querySelector('.btn-danger')),
    lastName: last.querySelector('h3').textContent,
  };
}

// What a click at a point reaches: "corner" for the corner button, "<card name>: <button text>" for
// a card's button, otherwise null.
export function reachedAt({ x, y }) {
  const element = document.elementFromPoint(x, y);
  if (element?.closest('.shortcut-help-button')) return 'corner';
  const button = element?.closest('.item-card button');
  if (!button) return null;
  return `${button.closest('.item-card').querySelector('h3').textContent}: ${button.textContent}`;
}
