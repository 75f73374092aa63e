// The library the selection tests change many items of at once, and each bulk action with the
// items it changes and how. The list shows Atlas, Bolt, Cello, Dune, Easel in that order; the tests
// select Atlas to Cello as a range, so Dune and Easel must never change.
import { libraryDocument } from "./library.mjs";

const earlier = "2026-01-01T09:00:00.000Z";
const science = { _id: 1, name: "科幻" };
const classic = { _id: 2, name: "经典" };

const item = (id, name, more) => ({
  _id: id,
  name,
  progressHistory: [],
  createdAt: `2026-01-0${id}T09:00:00.000Z`,
  updatedAt: earlier,
  ...more,
});

export const bulkLibrary = libraryDocument({
  items: [
    item(5, "Atlas", { type: "书籍", status: "在读", tags: [science] }),
    item(4, "Bolt", { type: "电子产品", tags: [] }),
    item(3, "Cello", {
      type: "收藏品",
      status: "在读",
      tags: [science, classic],
      kept: "own",
    }),
    item(2, "Dune", { type: "书籍", tags: [classic] }),
    item(1, "Easel", { type: "其他", status: "在读", tags: [science] }),
  ],
  tags: [
    {
      _id: 1,
      name: "科幻",
      parent: null,
      createdAt: earlier,
      updatedAt: earlier,
    },
    {
      _id: 2,
      name: "经典",
      parent: null,
      createdAt: earlier,
      updatedAt: earlier,
    },
  ],
});

export const selectedNames = ["Atlas", "Bolt", "Cello"];

// `value` is what the user chooses or types; `changed` maps the id of every item the action
// changes to its new members, or to null when it is deleted.
export const bulkActions = [
  {
    action: "type",
    value: "收藏品",
    changed: { 5: { type: "收藏品" }, 4: { type: "收藏品" } },
  },
  {
    action: "status",
    value: "借出",
    changed: {
      5: { status: "借出" },
      4: { status: "借出" },
      3: { status: "借出" },
    },
  },
  {
    action: "add tag",
    value: "经典",
    changed: { 5: { tags: [science, classic] }, 4: { tags: [classic] } },
  },
  {
    action: "remove tag",
    value: "科幻",
    changed: { 5: { tags: [] }, 3: { tags: [classic] } },
  },
  { action: "delete", value: "", changed: { 5: null, 4: null, 3: null } },
];

// What went wrong between the stored items before and after an action, as a list of lines; empty
// when the changed items carry their new members and a fresh `updatedAt`, and every other item is
// byte-identical.
export function bulkProblems(before, after, changed) {
  const problems = [];
  for (const original of before.items) {
    const now = after.items.find((stored) => stored._id === original._id);
    const change = changed[original._id];
    if (change === undefined) {
      if (JSON.stringify(now) !== JSON.stringify(original))
        problems.push(`${original.name} changed`);
    } else if (change === null) {
      if (now !== undefined) problems.push(`${original.name} not deleted`);
    } else {
      const { updatedAt, ...rest } = now ?? {};
      const { updatedAt: _old, ...expected } = { ...original, ...change };
      if (JSON.stringify(rest) !== JSON.stringify(expected))
        problems.push(`${original.name} wrong`);
      if (updatedAt === original.updatedAt)
        problems.push(`${original.name} not stamped`);
    }
  }
  if (JSON.stringify(after.counters) !== JSON.stringify(before.counters))
    problems.push("counters");
  return problems;
}
