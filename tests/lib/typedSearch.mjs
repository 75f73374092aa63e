// Typing into the search field of a library of 20 numbered items (manyItemsLibraryText(20)), in
// English: the text typed, the Backspaces after it, and as each key's input event ends the field,
// the count line and the number of cards.
export const typedSearch = {
  text: 'm 15',
  backspaces: 2,
  seen: [
    ['m', '20 total', 20],
    ['m ', '20 total', 20],
    ['m 1', '11 total', 11],
    ['m 15', '1 total', 1],
    ['m 1', '11 total', 11],
    ['m ', '20 total', 20],
  ],
};

// A page function: from now on records the field, the count line and the cards as each input event
// ends, after the page's own handling and before any timer or frame can run, in window.seenInputs.
export function watchSearchInput() {
  window.seenInputs = [];
  window.addEventListener('input', (event) =>
    window.seenInputs.push([
      event.target.value,
      document.querySelector('.items-topbar p').textContent,
      document.querySelectorAll('.item-card').length,
    ]),
  );
}
