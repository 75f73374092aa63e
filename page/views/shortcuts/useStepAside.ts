import { useEffect, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';

// What the corner button must never lie over: the buttons and boxes on the cards beneath it.
const cardControls = '.item-card button, .item-card input';

// A scroll or a change of size is looked at once it has rested this long: a look costs a few
// milliseconds over thousands of cards, too much for every frame of a scroll.
const restMs = 120;

// Points across the button, a little inside so that a control only touching its edge does not
// count, and closer together than the smallest card control is wide. The button lets them through
// while they are looked at, so each finds what lies under it; the topmost element is a cheap look,
// where every element at a point would cost a thousand times more.
function coversCardControl(button: HTMLElement): boolean {
  const box = button.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return false;
  const inset = 2;
  const across = (start: number, size: number) => [
    start + inset,
    start + size / 2,
    start + size - inset,
  ];
  button.style.pointerEvents = 'none';
  try {
    return across(box.left, box.width).some((x) =>
      across(box.top, box.height).some(
        (y) => document.elementFromPoint(x, y)?.closest(cardControls) != null,
      ),
    );
  } finally {
    button.style.pointerEvents = '';
  }
}

/**
 * Whether the button fixed in the window's corner should step aside, because a card's control lies
 * under it: looked at when the page has rested after a scroll or a change of size, when the lift
 * moves the button, and as the pointer comes onto it, so a click there always reaches the card.
 */
export function useStepAside(button: RefObject<HTMLElement | null>, lift: number): boolean {
  const [aside, setAside] = useState(false);
  useEffect(() => {
    const element = button.current;
    if (element === null) return undefined;
    let timer = 0;
    const look = () => {
      window.clearTimeout(timer);
      setAside(coversCardControl(element));
    };
    const lookAtRest = () => {
      window.clearTimeout(timer);
      timer = window.setTimeout(look, restMs);
    };
    window.addEventListener('scroll', lookAtRest, { passive: true });
    window.addEventListener('resize', lookAtRest);
    // Drawn before the press that may follow, which must reach the card.
    const lookNow = () => flushSync(look);
    element.addEventListener('pointerenter', lookNow);
    // It also reports the first size, which makes the first look.
    const sizes = new ResizeObserver(lookAtRest);
    sizes.observe(document.body);
    return () => {
      window.clearTimeout(timer);
      window.removeEventListener('scroll', lookAtRest);
      window.removeEventListener('resize', lookAtRest);
      element.removeEventListener('pointerenter', lookNow);
      sizes.disconnect();
    };
  }, [button, lift]);
  return aside;
}
