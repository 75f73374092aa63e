import { useEffect, useState } from 'react';

export interface HeaderScroll {
  visible: boolean;
  lastY: number;
}

const alwaysVisibleBelow = 100;
const hideAfterDrop = 10;

// Consecutive positions are compared, so slow scrolling down never hides the header.
export function nextHeaderScroll(state: HeaderScroll, y: number): HeaderScroll {
  if (y < 0) return state;
  if (y < alwaysVisibleBelow || y < state.lastY) return { visible: true, lastY: y };
  if (y - state.lastY > hideAfterDrop) return { visible: false, lastY: y };
  return { visible: state.visible, lastY: y };
}

export function useHeaderVisibility(): boolean {
  const [visible, setVisible] = useState(true);
  useEffect(() => {
    let state: HeaderScroll = { visible: true, lastY: window.scrollY };
    const onScroll = () => {
      state = nextHeaderScroll(state, window.scrollY);
      setVisible(state.visible);
    };
    window.addEventListener('scroll', onScroll, { passive: true });
    return () => window.removeEventListener('scroll', onScroll);
  }, []);
  return visible;
}
