// jsdom lays nothing out and has no ResizeObserver; page pieces that watch sizes see none change.
class NoSizeChanges {
  observe() {}
  unobserve() {}
  disconnect() {}
}

globalThis.ResizeObserver ??= NoSizeChanges as unknown as typeof ResizeObserver;
