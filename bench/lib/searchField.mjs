// Runs in the page: puts a text in the search field as the page's own change handler sees a user do
// it, without a key, and returns when, on the page's clock.
export function setSearchText(text) {
  const field = document.querySelector('input[type=search]');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(field, text);
  field.dispatchEvent(new Event('input', { bubbles: true }));
  return performance.now();
}
