import { describe, expect, it } from 'vitest';
import { nextHeaderScroll } from './useHeaderVisibility';

// Each case: the position when the listener is installed, then the positions of the scroll
// events, and the header's visibility after each event.
describe('nextHeaderScroll', () => {
  it.each([
    ['a 20 px drop below 300 hides', 300, [320], [false]],
    ['one pixel up shows again', 300, [320, 319], [false, true]],
    ['steps of 10 px never hide', 100, [110, 120, 130, 140, 150], [true, true, true, true, true]],
    ['a drop of exactly 10 px keeps the flag', 300, [320, 330, 340], [false, false, false]],
    ['any position below 100 shows', 500, [520, 99], [false, true]],
    ['a large drop that ends below 100 shows', 0, [99], [true]],
    [
      'overscroll is ignored and keeps the last position',
      200,
      [215, -30, 230],
      [false, false, false],
    ],
    ['overscroll does not reset the margin', 200, [-30, 205, 216], [true, true, false]],
    ['staying still keeps the header hidden', 300, [400, 400], [false, false]],
  ])('%s', (_case, start, positions, expected) => {
    let state = { visible: true, lastY: start };
    const seen = positions.map((y) => {
      state = nextHeaderScroll(state, y);
      return state.visible;
    });
    expect(seen).toEqual(expected);
  });
});
