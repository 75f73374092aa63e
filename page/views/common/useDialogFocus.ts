import { useEffect, useRef } from 'react';

// Keyboard and screen-reader users land inside a dialog when it opens and go back to the control
// that opened it when it closes. The panel takes the focus itself (it carries tabIndex -1), so
// nothing inside is activated or scrolled by accident.
export function useDialogFocus<T extends HTMLElement>() {
  const panel = useRef<T>(null);
  useEffect(() => {
    const opener = document.activeElement;
    panel.current?.focus({ preventScroll: true });
    return () => {
      if (opener instanceof HTMLElement && opener.isConnected)
        opener.focus({ preventScroll: true });
    };
  }, []);
  return panel;
}
