// The library the pinyin search option is tried on, and what each query shows with the option on
// and off. Names are listed in the list's order (newest first), which follows the ids.
import { libraryDocument } from "./library.mjs";

const earlier = "2026-02-01T09:00:00.000Z";
const classic = { _id: 1, name: "经典" };
const science = { _id: 2, name: "科幻" };

const item = (id, more) => ({
  _id: id,
  type: "其他",
  progressHistory: [],
  tags: [],
  createdAt: `2026-01-0${id}T09:00:00.000Z`,
  updatedAt: earlier,
  ...more,
});

const tag = ({ _id, name }) => ({
  _id,
  name,
  parent: null,
  createdAt: earlier,
  updatedAt: earlier,
});

export const pinyinLibrary = libraryDocument({
  items: [
    item(7, {
      name: "红楼梦",
      author: "曹雪芹",
      type: "书籍",
      tags: [classic],
    }),
    item(6, { name: "紅樓夢 典藏版", brand: "遠流", type: "书籍" }),
    item(5, { name: "三体2", author: "刘慈欣", type: "书籍", tags: [science] }),
    item(4, { name: "iPhone 15", brand: "Apple", type: "电子产品" }),
    item(3, { name: "Switch", brand: "Ｎｉｎｔｅｎｄｏ", type: "电子产品" }),
    item(2, { name: "火锅底料", brand: "重庆老火锅" }),
    item(1, { name: "Walkman", brand: "Sony", type: "电子产品" }),
  ],
  tags: [tag(classic), tag(science)],
});

const dream = ["红楼梦", "紅樓夢 典藏版"];

// [query, names shown with the option on, names shown with it off]
export const pinyinQueries = [
  ["hongloumeng", dream, []],
  [" HongLou ", dream, []],
  ["hong lou", dream, []],
  ["hlm", dream, []],
  ["liucixin", ["三体2"], []],
  ["cxq", ["红楼梦"], []],
  ["cq", ["火锅底料"], []],
  ["zq", ["火锅底料"], []],
  ["yuanliu", ["紅樓夢 典藏版"], []],
  ["jd", ["红楼梦"], []],
  ["kehuan", ["三体2"], []],
  ["紅樓", dream, ["紅樓夢 典藏版"]],
  ["红楼", dream, ["红楼梦"]],
  ["nintendo", ["Switch"], []],
  ["ｉｐｈｏｎｅ", ["iPhone 15"], []],
  ["iphone15", ["iPhone 15"], []],
  ["三体2", ["三体2"], ["三体2"]],
  ["st2", ["三体2"], []],
  ["sony", ["Walkman"], ["Walkman"]],
  ["qxz", [], []],
];

// Page function: puts the text in the search field as the user's editing does.
export function searchFor(text) {
  const field = document.querySelector("input[type=search]");
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(
    field,
    text,
  );
  field.dispatchEvent(new Event("input", { bubbles: true }));
}

// Page function: the names on the cards shown, in order.
export function shownNames() {
  return [...document.querySelectorAll(".item-card h3")].map(
    (name) => name.textContent,
  );
}
