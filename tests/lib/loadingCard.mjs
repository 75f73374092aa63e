// What the loading-card tests share: a one-item backup to restore, and page functions that count
// the frames the loading card is drawn in and that make the library's storage unreadable for a
// while. The page functions run in the page, so they use nothing from this module's scope.
import { libraryDocument } from './library.mjs';

export const duneBackup = libraryDocument({
  items: [{ _id: 1, name: 'Dune', createdAt: '2024-05-01T00:00:00.000Z' }],
  types: ['书籍'],
});

// Counts anew the frames in which the loading card is on screen: an animation callback runs just
// before its frame is drawn.
export function countLoadingFrames() {
  window.loadingFrames = 0;
  const watch = () => {
    if (document.querySelector('.app-main > .status-card:not(.status-error)')) {
      window.loadingFrames += 1;
    }
    requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

export function loadingFrames() {
  return window.loadingFrames;
}

// Reading the key throws, as a failing storage does, until allowReads runs.
export function refuseReads(key) {
  const read = Storage.prototype.getItem;
  window.unreadable = true;
  Storage.prototype.getItem = function (name) {
    if (window.unreadable && name === key) throw new Error('Storage unreadable');
    return read.call(this, name);
  };
}

export function allowReads() {
  window.unreadable = false;
}
