import fc from 'fast-check';
import { afterEach, expect, it, vi } from 'vitest';
import { refuseLibraryWrites, storedText, storeLibrary } from '../tests/support/testStorage';
import {
  createItem,
  deleteItem,
  insertItems,
  updateItem,
  type InsertResult,
  type ItemPatch,
} from './items';
import { freshLibrary } from './library';
import { defaultTypes, type Item, type LibraryDocument, type Tag } from './libraryDocument';
import { loadLibrary } from './persistence';
import { libraryName } from './storageBackend';
import { createTag, deleteTag } from './tags';
import { addType, removeType } from './typeNames';

// What the stored document must hold after every operation.
interface Model {
  items: number[]; // ids, newest first
  tags: { id: number; parent: number | null }[];
  types: string[];
  counters: { item: number; tag: number };
  issuedItems: Set<number>;
  issuedTags: Set<number>;
}

// One operation as planned against the model when it runs: the call, and what a success does
// to the model. Without `apply` the operation must fail.
interface Step {
  call: () => Promise<unknown>;
  apply?: (result: unknown) => void;
}

type Planner = (model: Model) => Step;

function freshModel(): Model {
  return {
    items: [],
    tags: [],
    types: [...defaultTypes],
    counters: { item: 0, tag: 0 },
    issuedItems: new Set(),
    issuedTags: new Set(),
  };
}

function issueItemId(model: Model, id: unknown): number {
  model.counters.item += 1;
  expect(id).toBe(model.counters.item);
  expect(model.issuedItems.has(model.counters.item)).toBe(false);
  model.issuedItems.add(model.counters.item);
  return model.counters.item;
}

function expectStoredAsModel(model: Model) {
  const stored = JSON.parse(storedText() as string) as LibraryDocument;
  const itemIds = stored.items.map((item) => item._id);
  expect(new Set(itemIds).size).toBe(itemIds.length);
  expect(itemIds).toEqual(model.items);
  expect(stored.tags.map((tag) => ({ id: tag._id, parent: tag.parent }))).toEqual(model.tags);
  expect(stored.types).toEqual(model.types);
  expect(stored.counters).toEqual(model.counters);
}

// Every failure, planned or caused by a full storage, leaves the stored text as it was.
class StoreCommand implements fc.AsyncCommand<Model, object> {
  constructor(
    private readonly label: string,
    private readonly plan: Planner,
    private readonly storageFull: boolean,
  ) {}

  check(): boolean {
    return true;
  }

  async run(model: Model): Promise<void> {
    const before = storedText();
    const step = this.plan(model);
    const refusal = this.storageFull ? refuseLibraryWrites() : undefined;
    try {
      if (step.apply && !this.storageFull) {
        step.apply(await step.call());
      } else {
        await expect(step.call()).rejects.toThrow();
        expect(storedText()).toBe(before);
      }
    } finally {
      refusal?.mockRestore();
    }
    expectStoredAsModel(model);
  }

  toString(): string {
    return this.storageFull ? `${this.label} with the storage full` : this.label;
  }
}

// A position in a list, or, when the list is empty or `missing` is set, nothing.
function pick<T>(list: T[], position: number, missing: boolean): T | undefined {
  return missing || list.length === 0 ? undefined : list[position % list.length];
}

const text = fc.string({ maxLength: 6 });
const draft = fc.record(
  { name: text, progress: fc.oneof(fc.double(), fc.integer({ min: -10, max: 110 })) },
  { requiredKeys: ['name'] },
);

const planners: fc.Arbitrary<[string, Planner]>[] = [
  draft.map((values) => [
    `createItem(${JSON.stringify(values)})`,
    (model) => ({
      call: () => createItem(values),
      apply: (item) => model.items.unshift(issueItemId(model, (item as Item)._id)),
    }),
  ]),
  fc.array(text, { minLength: 2, maxLength: 4 }).map((names) => [
    `createItem × ${names.length} at once`,
    (model) => ({
      // Settled one by one, so that none is still running when the storage is freed again.
      call: async () => {
        const settled = await Promise.allSettled(names.map((name) => createItem({ name })));
        return settled.map((outcome) => {
          if (outcome.status === 'rejected') throw outcome.reason;
          return outcome.value;
        });
      },
      apply: (items) => {
        for (const item of items as Item[]) model.items.unshift(issueItemId(model, item._id));
      },
    }),
  ]),
  fc.tuple(fc.nat(), fc.boolean(), text, fc.integer()).map(([position, missing, name, _id]) => [
    `updateItem(${missing ? 'missing' : position}, ${JSON.stringify({ name, _id })})`,
    (model) => {
      const id = pick(model.items, position, missing);
      // A patch cannot change an item's id.
      const patch: ItemPatch & { _id: number } = { name, _id };
      const call = () => updateItem(id ?? model.counters.item + 1 + position, patch);
      return id === undefined ? { call } : { call, apply: () => undefined };
    },
  ]),
  fc.tuple(fc.nat(), fc.boolean()).map(([position, missing]) => [
    `deleteItem(${missing ? 'missing' : position})`,
    (model) => {
      const id = pick(model.items, position, missing);
      const call = () => deleteItem(id ?? model.counters.item + 1 + position);
      if (id === undefined) return { call };
      return { call, apply: () => model.items.splice(model.items.indexOf(id), 1) };
    },
  ]),
  fc
    .array(fc.oneof(draft, fc.constantFrom(null, 5, 'text', [])), { maxLength: 5 })
    .map((drafts) => [
      `insertItems(${JSON.stringify(drafts)})`,
      (model) => ({
        call: () => insertItems(drafts as never[]),
        apply: (result) => {
          const expected: InsertResult = { success: 0, failed: 0 };
          for (const each of drafts) {
            // A draft that cannot become an item still uses up its id.
            model.counters.item += 1;
            model.issuedItems.add(model.counters.item);
            if (typeof each === 'object' && each !== null && !Array.isArray(each)) {
              model.items.unshift(model.counters.item);
              expected.success += 1;
            } else {
              expected.failed += 1;
            }
          }
          expect(result).toEqual(expected);
        },
      }),
    ]),
  fc.tuple(text, fc.option(fc.nat())).map(([name, parentPosition]) => [
    `createTag(${JSON.stringify(name)}, ${parentPosition ?? 'top'})`,
    (model) => {
      const parent = pick(model.tags, parentPosition ?? 0, parentPosition === null)?.id ?? null;
      return {
        call: () => createTag(name, parent),
        apply: (tag) => {
          model.counters.tag += 1;
          expect((tag as Tag)._id).toBe(model.counters.tag);
          expect(model.issuedTags.has(model.counters.tag)).toBe(false);
          model.issuedTags.add(model.counters.tag);
          model.tags.push({ id: model.counters.tag, parent });
        },
      };
    },
  ]),
  fc.tuple(fc.nat(), fc.boolean()).map(([position, missing]) => [
    `deleteTag(${missing ? 'missing' : position})`,
    (model) => {
      const id = pick(model.tags, position, missing)?.id;
      const call = () => deleteTag(id ?? model.counters.tag + 1 + position);
      if (id === undefined) return { call };
      return {
        call,
        apply: () => {
          model.tags = model.tags
            .filter((tag) => tag.id !== id)
            .map((tag) => (tag.parent === id ? { ...tag, parent: null } : tag));
        },
      };
    },
  ]),
  fc.oneof(fc.constantFrom('', ' ', '书籍', ' Games ', 'Games'), text).map((name) => [
    `addType(${JSON.stringify(name)})`,
    (model) => {
      const trimmed = name.trim();
      const call = () => addType(name);
      if (trimmed === '' || model.types.includes(trimmed)) return { call };
      return { call, apply: () => model.types.push(trimmed) };
    },
  ]),
  fc.tuple(fc.nat(), fc.boolean()).map(([position, missing]) => [
    `removeType(${missing ? 'missing' : position})`,
    (model) => {
      const name = pick(model.types, position, missing);
      const call = () => removeType(name ?? `missing type ${position}`);
      if (name === undefined) return { call };
      return { call, apply: () => model.types.splice(model.types.indexOf(name), 1) };
    },
  ]),
];

const commands = planners.map((planner) =>
  fc
    .tuple(
      planner,
      fc.integer({ min: 0, max: 4 }).map((roll) => roll === 0),
    )
    .map(([[label, plan], storageFull]) => new StoreCommand(label, plan, storageFull)),
);

afterEach(() => {
  vi.restoreAllMocks();
});

it('keeps ids unique and counters growing, and leaves the stored text alone on failure', async () => {
  await fc.assert(
    fc.asyncProperty(fc.commands(commands, { maxCommands: 40 }), async (sequence) => {
      localStorage.clear();
      await loadLibrary();
      await fc.asyncModelRun(() => ({ model: freshModel(), real: {} }), sequence);
    }),
    { numRuns: 400 },
  );
});

// A restored or edited document may carry any counter.
async function idsAfterCounter(counter: number): Promise<unknown[]> {
  localStorage.clear();
  storeLibrary({ ...freshLibrary(), counters: { item: counter, tag: 0 } });
  const first = await createItem({ name: 'first' });
  const second = await createItem({ name: 'second' });
  return [first._id, second._id];
}

it('hands out new, rising ids after any stored counter below the safe integers', async () => {
  const counter = fc.oneof(
    fc.integer({ min: -1000, max: Number.MAX_SAFE_INTEGER - 2 }),
    fc.double({ min: -1000, max: 2 ** 52, noNaN: true }),
  );
  await fc.assert(
    fc.asyncProperty(counter, async (value) => {
      const [first, second] = (await idsAfterCounter(value)) as number[];
      expect(first).toBeGreaterThan(value);
      expect(second).toBeGreaterThan(first);
    }),
    { numRuns: 200 },
  );
});

it('refuses to hand out an id past the safe integers and leaves storage unchanged', async () => {
  localStorage.clear();
  storeLibrary({ ...freshLibrary(), counters: { item: Number.MAX_SAFE_INTEGER - 1, tag: 0 } });
  const last = await createItem({ name: 'last' });
  expect(last._id).toBe(Number.MAX_SAFE_INTEGER);
  const before = localStorage.getItem(libraryName);
  await expect(createItem({ name: 'one too many' })).rejects.toThrow('Id counter exhausted');
  expect(localStorage.getItem(libraryName)).toBe(before);
});
