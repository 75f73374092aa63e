// A library that looks lived in: both scripts, every type, tags two levels deep, prices, dates,
// progress with a history, long names, items without covers and items with a few kinds of cover.
import { builtInTypes, libraryDocument } from './library.mjs';

const tags = [
  [1, '阅读', null],
  [2, '科幻', 1],
  [3, 'History', 1],
  [4, '数码', null],
  [5, 'Audio', 4],
  [6, '收藏', null],
  [7, 'Vintage', 6],
  [8, '旅行', null],
];

// name, type, maker field and value, price, purchase date, progress steps, tag ids, cover kind
const rows = [
  ['三体', '书籍', 'author', '刘慈欣', 68, '2023-02-11', [10, 45, 80, 100], [1, 2], 'svg'],
  ['Dune', '书籍', 'author', 'Frank Herbert', 18.99, '2022-07-03', [5, 30, 62], [1, 2], 'jpeg'],
  ['活着', '书籍', 'author', '余华', 35, '2021-11-20', [100], [1], 'svg'],
  [
    'Sapiens: A Brief History of Humankind',
    '书籍',
    'author',
    'Yuval Noah Harari',
    24.5,
    '2020-05-14',
    [20, 55],
    [1, 3],
    'none',
  ],
  ['万历十五年', '书籍', 'author', '黄仁宇', 42, '2019-09-09', [15, 40, 70, 85, 90], [1, 3], 'svg'],
  [
    'The Left Hand of Darkness',
    '书籍',
    'author',
    'Ursula K. Le Guin',
    15,
    '2024-01-05',
    [],
    [2],
    'none',
  ],
  ['银河帝国：基地', '书籍', 'author', '阿西莫夫', 39.8, '2023-08-30', [33], [2], 'svg'],
  ['MacBook Air M2', '电子产品', 'brand', 'Apple', 8999, '2023-06-18', [], [4], 'jpeg'],
  ['索尼 WH-1000XM5 降噪耳机', '电子产品', 'brand', 'Sony', 2499, '2023-11-11', [], [4, 5], 'svg'],
  [
    'Kindle Paperwhite',
    '电子产品',
    'manufacturer',
    'Amazon',
    998,
    '2022-03-02',
    [],
    [4, 1],
    'none',
  ],
  ['Fujifilm X100V', '电子产品', 'brand', 'Fujifilm', 10390, '2021-12-24', [], [4, 8], 'jpeg'],
  [
    '机械键盘 HHKB Professional Hybrid Type-S 雪色无刻',
    '电子产品',
    'brand',
    'PFU',
    2680,
    '2020-10-10',
    [],
    [4],
    'svg',
  ],
  [
    'Nintendo Switch OLED',
    '电子产品',
    'manufacturer',
    'Nintendo',
    2099,
    '2022-10-08',
    [10, 25, 60],
    [4],
    'svg',
  ],
  [
    'Technics SL-1200 唱机',
    '电子产品',
    'brand',
    'Technics',
    7200,
    '2024-04-01',
    [],
    [4, 5, 7],
    'none',
  ],
  ['羊绒围巾', '衣物', 'brand', '鄂尔多斯', 1280, '2022-12-01', [], [], 'svg'],
  ['Trench coat', '衣物', 'brand', 'Burberry', 1890, '2019-04-15', [], [8], 'none'],
  ['登山鞋', '衣物', 'brand', 'Salomon', 1199, '2023-05-20', [], [8], 'svg'],
  ['Selvedge denim jacket', '衣物', 'manufacturer', 'Kapital', 460, '2021-08-08', [], [7], 'jpeg'],
  ['景德镇青花瓷瓶', '收藏品', 'manufacturer', '景德镇', 3600, '2018-06-06', [], [6, 7], 'svg'],
  ['Vintage Leica M3', '收藏品', 'manufacturer', 'Leitz', 15800, '2017-02-28', [], [6, 7], 'jpeg'],
  ['邮票：庚申年猴票', '收藏品', 'author', '黄永玉', 12000, '2016-01-01', [], [6], 'svg'],
  [
    'LEGO Ideas 21318 Tree House',
    '收藏品',
    'brand',
    'LEGO',
    1499,
    '2020-12-25',
    [20, 50, 75, 100],
    [6],
    'svg',
  ],
  ['宜家书架 BILLY', '其他', 'brand', 'IKEA', 399, '2021-03-03', [], [], 'none'],
  ['Moleskine Notebook', '其他', 'brand', 'Moleskine', 159, '2024-02-14', [5, 12, 30], [1], 'svg'],
  ['钢笔 百乐 Custom 74', '其他', 'brand', 'Pilot', 980, '2023-09-10', [], [6], 'svg'],
  ['Espresso machine', '厨房用品', 'brand', 'La Marzocco', 9800, '2022-01-17', [], [], 'jpeg'],
  ['铸铁锅', '厨房用品', 'brand', 'Staub', 1350, '2023-01-22', [], [], 'svg'],
  ['Rubik’s Cube', '其他', 'manufacturer', 'GAN', 189, '2024-06-30', [40], [], 'none'],
  [
    '日语 N2 备考',
    '书籍',
    'author',
    '新东方',
    56,
    '2024-03-12',
    [8, 22, 41, 57, 66, 73],
    [1],
    'svg',
  ],
  ['Hiking backpack 48L', '其他', 'brand', 'Osprey', 1650, '2023-07-07', [], [8], 'svg'],
];

const notes = [
  '第一章读完',
  'Halfway there',
  '周末集中读了一些',
  'Back after a break',
  '',
  '快结束了',
];

function isoDay(day, hour = 9) {
  return new Date(`${day}T${String(hour).padStart(2, '0')}:00:00.000Z`).toISOString();
}

function historyFor(steps, purchased) {
  const start = Date.parse(`${purchased}T12:00:00.000Z`);
  return steps.map((progress, index) => ({
    timestamp: new Date(start + (index + 1) * 6 * 86_400_000 + index * 3_600_000).toISOString(),
    progress,
    notes: notes[index % notes.length],
  }));
}

// The lived-in library, with `image` left as 'jpeg' where the page has to draw a photo-like cover.
export function livedInLibrary(makeDefaultCover) {
  const tagRecords = tags.map(([id, name, parent]) => ({
    _id: id,
    name,
    parent,
    createdAt: isoDay('2024-01-01'),
    updatedAt: isoDay('2024-01-01'),
  }));
  const tagName = new Map(tags.map(([id, name]) => [id, name]));
  const items = rows.map(
    ([name, type, makerField, maker, price, purchased, steps, tagIds, cover], index) => {
      const history = historyFor(steps, purchased);
      const item = {
        _id: rows.length - index,
        name,
        type,
        [makerField]: maker,
        price,
        purchaseDate: isoDay(purchased, 0),
        status: index % 4 === 0 ? '在用' : index % 4 === 1 ? 'On the shelf' : '',
        notes: index % 3 === 0 ? '购于本地小店，包装完好。' : '',
        tags: tagIds.map((id) => ({ _id: id, name: tagName.get(id) })),
        image: cover === 'svg' ? makeDefaultCover(name, type) : cover === 'jpeg' ? 'jpeg' : '',
        createdAt: isoDay(purchased),
        updatedAt: isoDay(purchased),
      };
      if (history.length > 0) {
        item.progress = history[history.length - 1].progress;
        item.progressHistory = history;
      }
      return item;
    },
  );
  return libraryDocument({
    items,
    tags: tagRecords,
    types: [...builtInTypes, '厨房用品'],
  });
}
