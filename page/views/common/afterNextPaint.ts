// A window that draws no frames (hidden, minimised) must not hold the work back for good.
const frameWaitLimitMs = 1000;

// Resolves once the next frame has been drawn, so that whatever was committed before the call
// has been on screen.
export function afterNextPaint(): Promise<void> {
  return new Promise((resolve) => {
    const limit = setTimeout(resolve, frameWaitLimitMs);
    requestAnimationFrame(() => {
      // A frame is drawn after its animation callbacks: a task queued here runs after the drawing.
      setTimeout(() => {
        clearTimeout(limit);
        resolve();
      }, 0);
    });
  });
}
