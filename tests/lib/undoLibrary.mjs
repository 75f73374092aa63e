// The library the undo tests delete from and restore over: three items, one of them with a cover,
// a tag, a history and a member of its own that an undo must put back as it was.
import { libraryDocument } from './library.mjs';

const instant = '2026-01-10T09:00:00.000Z';

export const undoLibrary = libraryDocument({
  items: [
    {
      _id: 5,
      name: 'Walkman',
      type: '电子产品',
      tags: [],
      progressHistory: [],
      createdAt: '2026-01-12T09:00:00.000Z',
    },
    {
      _id: 4,
      name: '沙丘',
      type: '书籍',
      progress: 40,
      image:
        'data:image/svg+xml;charset=UTF-8,' +
        encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="4" height="6"/>'),
      tags: [{ _id: 1, name: '科幻' }],
      progressHistory: [{ timestamp: instant, progress: 40, notes: '第一章' }],
      createdAt: instant,
      updatedAt: instant,
      kept: { member: 'of its own' },
    },
    {
      _id: 2,
      name: 'Kindle',
      type: '电子产品',
      tags: [],
      progressHistory: [],
      createdAt: '2026-01-08T09:00:00.000Z',
    },
  ],
  tags: [
    {
      _id: 1,
      name: '科幻',
      parent: null,
      createdAt: instant,
      updatedAt: instant,
    },
  ],
});
