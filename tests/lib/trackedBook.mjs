// One book whose progress was recorded once: enough for the editor, the tracker and the keys.
import { libraryDocument } from './library.mjs';

const instant = '2026-01-10T09:00:00.000Z';

export const trackedBookLibrary = libraryDocument({
  items: [
    {
      _id: 1,
      name: 'Dune',
      type: '书籍',
      progress: 10,
      tags: [],
      progressHistory: [{ timestamp: instant, progress: 10, notes: '' }],
      createdAt: instant,
      updatedAt: instant,
    },
  ],
});
