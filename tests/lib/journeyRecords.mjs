// What the journey tests expect to find stored, written as a user could state it, for the same
// journey taken in either language with names of its own.

// How a generated cover's address starts.
export const svgCover = 'data:image/svg+xml;charset=utf-8,';

// A stored item without the instants the store sets (checked to be in order), with its history as
// [percent, note] pairs and a generated cover named as such.
export function readableItem({ createdAt, updatedAt, progressHistory, image, ...rest }) {
  if (Number.isNaN(Date.parse(createdAt)) || !(updatedAt >= createdAt)) {
    throw new Error(`${rest.name}: created ${createdAt}, updated ${updatedAt}`);
  }
  return {
    ...rest,
    image: image.startsWith(svgCover) ? 'generated cover' : image,
    history: progressHistory.map((entry) => [entry.progress, entry.notes]),
  };
}

const plainFields = { author: '', manufacturer: '', notes: '', status: '' };

// The device and then the book with a generated cover, a new tag and a starting progress of 20.
export function addedItems({ book, tag }) {
  return [
    {
      _id: 2,
      name: 'Kindle',
      type: '电子产品',
      brand: 'Amazon',
      ...plainFields,
      image: '',
      tags: [],
      history: [],
    },
    {
      _id: 1,
      name: book,
      type: '书籍',
      brand: '',
      ...plainFields,
      image: 'generated cover',
      progress: 20,
      tags: [{ _id: 1, name: tag }],
      history: [[20, '']],
    },
  ];
}

// The two rows of the CSV file, the last row first: a lamp with a price only, and a book with a
// publisher, a price, a progress and two new tags.
export function importedItems({ lamp, book, publisher, price, tags }) {
  return [
    {
      _id: 5,
      name: lamp,
      type: '其他',
      brand: '',
      ...plainFields,
      image: '',
      price: 99.5,
      tags: [],
      history: [],
    },
    {
      _id: 4,
      name: book,
      type: '书籍',
      brand: publisher,
      ...plainFields,
      image: '',
      price,
      progress: 10,
      tags: tags.map((name) => ({ name })),
      history: [],
    },
  ];
}
