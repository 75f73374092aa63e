// A library whose every insight is known, built from the moment the test runs since "stalled" is
// measured up to now. Two books stalled 90 and 40 days ago, a bad price, a far and an unreadable
// purchase date, an unreadable progress, a blank type and a date on the last day of a year.
import { libraryDocument } from "./library.mjs";

const dayMs = 86_400_000;

const tag = (id, name) => ({ _id: id, name });
const sciFi = tag(1, "科幻");
const chinese = tag(2, "中文");
const reading = tag(3, "阅读");
const collecting = tag(4, "收藏");

export function insightsLibrary(now) {
  const at = (daysAgo) =>
    new Date(now - daysAgo * dayMs - 60_000).toISOString();
  const history = (pairs) =>
    pairs.map(([daysAgo, progress]) => ({
      timestamp: at(daysAgo),
      progress,
      notes: "",
    }));
  const item = (id, name, members) => ({
    _id: id,
    name,
    tags: [],
    createdAt: at(200 - id),
    updatedAt: at(0),
    ...members,
  });
  return libraryDocument({
    items: [
      item(1, "Dune", {
        type: "书籍",
        price: 45.5,
        purchaseDate: "2022-03-10T00:00:00.000Z",
        status: "在读",
        tags: [sciFi],
        progress: 40,
        progressHistory: history([
          [60, 10],
          [40, 40],
        ]),
      }),
      item(2, "三体", {
        type: "书籍",
        price: 30,
        purchaseDate: "2023-07-01T00:00:00.000Z",
        status: "在读",
        tags: [sciFi, chinese],
        progress: 60,
        progressHistory: history([
          [100, 20],
          [90, 60],
        ]),
      }),
      item(3, "Kindle", {
        type: "电子产品",
        price: 998.99,
        purchaseDate: "2023-01-15T00:00:00.000Z",
        status: "在用",
        tags: [reading],
        progress: 100,
        progressHistory: history([
          [20, 50],
          [10, 100],
        ]),
      }),
      item(4, "Camera", {
        type: "电子产品",
        price: 4999,
        purchaseDate: "2024-11-11T00:00:00.000Z",
        progress: 50,
        progressHistory: history([
          [5, 10],
          [1, 50],
        ]),
      }),
      item(5, "Coat", {
        type: "衣物",
        price: "abc",
        purchaseDate: "2024-02-02T00:00:00.000Z",
        status: "在用",
      }),
      item(6, "Coin", {
        type: "收藏品",
        price: 120.25,
        tags: [collecting],
        progress: 0,
      }),
      item(7, "Old map", {
        type: "收藏品",
        price: 0,
        purchaseDate: "3024-01-01T00:00:00.000Z",
        tags: [collecting],
        progress: "x",
      }),
      item(8, "Notebook", {
        type: "",
        purchaseDate: "not a date",
        status: "在用",
      }),
      item(9, "Lamp", {
        type: "其他",
        price: 15.5,
        purchaseDate: "2022-12-31T00:00:00.000Z",
        progress: 100,
      }),
    ],
    tags: [sciFi, chinese, reading, collecting],
  });
}

// What the insights show for the whole library; spends in cents.
export const insightsExpected = {
  count: 9,
  spendCents: 620924,
  priced: 7,
  done: 2,
  inProgress: 3,
  stalled: ["三体", "Dune"],
  byType: [
    ["书籍", 2, 7550],
    ["收藏品", 2, 12025],
    ["电子产品", 2, 599799],
    ["", 1, 0],
    ["其他", 1, 1550],
    ["衣物", 1, 0],
  ],
  byYear: [
    [2022, 2, 6100],
    [2023, 2, 102899],
    [2024, 2, 499900],
    [null, 3, 12025],
  ],
  byStatus: [
    ["", 4],
    ["在用", 3],
    ["在读", 2],
  ],
  topTags: [
    ["收藏", 2],
    ["科幻", 2],
    ["中文", 1],
    ["阅读", 1],
  ],
  priciest: ["Camera", "Kindle", "Coin", "Dune", "三体"],
  skipped: { records: 0, prices: 1, dates: 2, progress: 1 },
};
