import { useRef, type MouseEvent } from 'react';

// A dialog closes on a click on its overlay. A press that starts inside the panel and ends on the
// overlay (selecting text, say) is no such click and must not close it and lose what was typed.
export function useOverlayClose(onClose: () => void) {
  const pressedOnOverlay = useRef(false);
  return {
    onMouseDown(event: MouseEvent<HTMLElement>) {
      pressedOnOverlay.current = event.target === event.currentTarget;
    },
    onClick(event: MouseEvent<HTMLElement>) {
      if (pressedOnOverlay.current && event.target === event.currentTarget) onClose();
    },
  };
}
