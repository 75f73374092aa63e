// A library of 5,000 numbered items (manyItemsLibraryText), the order its cards take, and page
// functions that look at the list while its cards are still being drawn. Shared by the browser and
// the app tests.
import { builtInTypes } from './library.mjs';
import { manyItemsLibraryText } from './manyItemsLibrary.mjs';

export const longListSize = 5000;
export const longListText = () => manyItemsLibraryText(longListSize);

// Every item has the same creation time, so the newest-first order keeps the stored order; the
// progress of item n is (n - 1) % 101, largest first, ties in stored order.
const numbers = Array.from({ length: longListSize }, (_, index) => index + 1);
export const longListNames = {
  createdAt: numbers.map((n) => `Item ${n}`),
  progress: [...numbers].sort((a, b) => ((b - 1) % 101) - ((a - 1) % 101)).map((n) => `Item ${n}`),
};

// The built-in types take turns, item n having the ((n - 1) % 5)th: each holds a fifth of the list,
// and no two share an item.
export const longListTypeSize = longListSize / builtInTypes.length;
export const longListNamesOfType = (order, typeIndex) =>
  longListNames[order].filter(
    (name) => (Number(name.slice('Item '.length)) - 1) % builtInTypes.length === typeIndex,
  );

// Page function: the names on the cards in grid order, once there are `count` of them; else null.
export function cardNamesOnceComplete(count) {
  const names = document.querySelectorAll('.items-grid > .item-card h3');
  return names.length === count ? [...names].map((name) => name.textContent) : null;
}

// Page function: from now on records, as each key reaches the search field, how many cards the
// grid holds, in window.cardsAtKeys.
export function watchCardsAtKeys() {
  window.cardsAtKeys = [];
  document
    .querySelector('input[type=search]')
    .addEventListener('keydown', () =>
      window.cardsAtKeys.push(document.querySelectorAll('.item-card').length),
    );
}

// Page function: where each drawn card's column starts, in grid order.
export function cardColumns() {
  return [...document.querySelectorAll('.item-card')].map((card) => card.offsetLeft);
}

// Page function: how far below the lowest drawn card the page's footer starts.
export function footerGap() {
  const bottoms = [...document.querySelectorAll('.item-card')].map(
    (card) => card.getBoundingClientRect().bottom,
  );
  return document.querySelector('.app-footer').getBoundingClientRect().top - Math.max(...bottoms);
}

// Page function: changes the search field as the user's editing does, and reports the count line,
// where the drawn cards' columns start and how far below them the footer starts, in the first
// frame after.
export function searchAndLook(text) {
  const field = document.querySelector('input[type=search]');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return new Promise((done) =>
    requestAnimationFrame(() => {
      const cards = [...document.querySelectorAll('.item-card')];
      const lowest = Math.max(...cards.map((card) => card.getBoundingClientRect().bottom));
      done({
        countLine: document.querySelector('.items-topbar p').textContent,
        columns: cards.map((card) => card.offsetLeft),
        footerGap: document.querySelector('.app-footer').getBoundingClientRect().top - lowest,
      });
    }),
  );
}

// Page function: chooses a value in the select of that label (the sort, the type filter) as the
// user's choice does, and reports the names on the cards drawn in the first frame after.
export function chooseAndLook([label, value]) {
  const select = document.querySelector(`select[aria-label="${label}"]`);
  select.value = value;
  select.dispatchEvent(new Event('change', { bubbles: true }));
  return new Promise((done) =>
    requestAnimationFrame(() =>
      done([...document.querySelectorAll('.item-card h3')].map((name) => name.textContent)),
    ),
  );
}
