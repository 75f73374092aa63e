// A page function: a key press as an input method sends it while composing, to the focused element.
export function pressComposing(key) {
  (document.activeElement ?? document.body).dispatchEvent(
    new KeyboardEvent('keydown', { key, isComposing: true, bubbles: true }),
  );
}
