// A library big enough to fill several columns, with tags, a long progress history and a cover.
import { libraryDocument } from './library.mjs';

const day = (date, hour = 0) => `${date}T${String(hour).padStart(2, '0')}:00:00.000Z`;

const names = [
  '三体',
  'Dune',
  '活着',
  'Sapiens: A Brief History of Humankind, told in one very long title',
  '万历十五年',
  'MacBook Air M2',
  '索尼降噪耳机',
  'Kindle Paperwhite',
  '羊绒围巾',
  'Trench coat',
  '景德镇青花瓷瓶',
  'Vintage Leica M3',
  '宜家书架',
  'Moleskine Notebook',
];
const types = ['书籍', '书籍', '书籍', '书籍', '书籍', '电子产品', '电子产品', '电子产品'];

const history = Array.from({ length: 12 }, (_, index) => ({
  timestamp: day(`2024-03-${String(index + 1).padStart(2, '0')}`, 9),
  progress: (index + 1) * 8,
  notes: index % 2 === 0 ? '读了一章' : 'A few pages more',
}));

const cover =
  'data:image/svg+xml;charset=UTF-8,' +
  encodeURIComponent(
    '<svg xmlns="http://www.w3.org/2000/svg" width="300" height="600"><rect width="300" height="600" fill="#2563eb"/></svg>',
  );

const browsingItems = names.map((name, index) => ({
  _id: names.length - index,
  name,
  type: types[index] ?? '其他',
  brand: index % 3 === 0 ? 'Brand' : undefined,
  price: 10 + index,
  purchaseDate: day('2023-05-01'),
  tags: index % 2 === 0 ? [{ _id: 1, name: '阅读' }] : [],
  image: index === 1 ? cover : undefined,
  progress: index === 0 ? 96 : undefined,
  progressHistory: index === 0 ? history : undefined,
  createdAt: day('2024-01-01', index),
  updatedAt: day('2024-01-01', index),
}));

export const browsingLibrary = libraryDocument({
  items: browsingItems,
  tags: [
    {
      _id: 1,
      name: '阅读',
      parent: null,
      createdAt: day('2024-01-01'),
      updatedAt: day('2024-01-01'),
    },
    {
      _id: 2,
      name: '科幻',
      parent: 1,
      createdAt: day('2024-01-01'),
      updatedAt: day('2024-01-01'),
    },
  ],
});
