import fc from 'fast-check';
import { expect, it } from 'vitest';
import { storedLibrary, storedText, storeLibrary } from '../tests/support/testStorage';
import { changeItems, undoBulkChange, type BulkChange } from './bulkItems';
import { createItem, deleteItem, updateItem } from './items';
import { freshLibrary } from './library';
import type { Item } from './libraryDocument';
import { UndoRefused } from './undo';

// What may happen between a bulk change and its undo; `pick` chooses among the stored items.
type Later = { kind: 'create' } | { kind: 'update' | 'delete'; pick: number };

const change: fc.Arbitrary<BulkChange> = fc.oneof(
  fc.constantFrom('书籍', '其他').map((type) => ({ kind: 'type' as const, type })),
  fc.constantFrom('', '在读').map((status) => ({ kind: 'status' as const, status })),
  fc.constant({ kind: 'delete' as const }),
);

// Records of a few types and statuses, each chosen or not, with entries that are no records
// between them, as a restore may leave.
const entries = fc.array(
  fc.oneof(
    {
      weight: 5,
      arbitrary: fc.record({
        type: fc.constantFrom('书籍', '其他'),
        status: fc.constantFrom('', '在读'),
        chosen: fc.boolean(),
      }),
    },
    { weight: 1, arbitrary: fc.constant(null) },
  ),
  { maxLength: 12 },
);

const later: fc.Arbitrary<Later[]> = fc.array(
  fc.oneof(
    fc.constant({ kind: 'create' as const }),
    fc.record({ kind: fc.constantFrom('update' as const, 'delete' as const), pick: fc.nat() }),
  ),
  { maxLength: 4 },
);

function storedItems(): unknown[] {
  return storedLibrary().items as unknown[];
}

function isItem(entry: unknown): entry is Item {
  return typeof entry === 'object' && entry !== null;
}

// Runs the later steps on the store; resolves to the ids they updated or deleted.
async function runLater(steps: Later[]): Promise<Set<unknown>> {
  const touched = new Set<unknown>();
  for (const [step, each] of steps.entries()) {
    const ids = storedItems()
      .filter(isItem)
      .map((item) => item._id);
    if (each.kind === 'create') {
      await createItem({ name: `later ${step}` });
    } else if (ids.length > 0) {
      const id = ids[each.pick % ids.length];
      touched.add(id);
      if (each.kind === 'update') await updateItem(id, { notes: `later ${step}` });
      else await deleteItem(id);
    }
  }
  return touched;
}

it('takes a bulk change back over any later steps that leave its items alone, and refuses otherwise', async () => {
  await fc.assert(
    fc.asyncProperty(entries, change, later, async (seeded, bulkChange, steps) => {
      localStorage.clear();
      const items = seeded.map((entry, index) =>
        entry === null
          ? null
          : { _id: index + 1, name: `item ${index + 1}`, type: entry.type, status: entry.status },
      );
      storeLibrary({ ...freshLibrary(), counters: { item: items.length, tag: 0 }, items });
      const chosen = seeded.flatMap((entry, index) => (entry?.chosen ? [index + 1] : []));
      const result = await changeItems(chosen, bulkChange);
      const touched = await runLater(steps);
      const before = storedText();

      if (result.entries.some((entry) => touched.has(entry.before._id))) {
        await expect(undoBulkChange(result)).rejects.toBeInstanceOf(UndoRefused);
        expect(storedText()).toBe(before);
        return;
      }
      // Changed items back in their places, deleted ones back at their former indexes, one by
      // one; everything the later steps did stays.
      const original = new Map<unknown, unknown>(
        items.filter((item) => item !== null).map((item) => [item._id, item]),
      );
      const changed = new Set(result.entries.map((entry) => entry.before._id));
      const expected = storedItems().map((item) =>
        isItem(item) && changed.has(item._id) ? original.get(item._id) : item,
      );
      if (bulkChange.kind === 'delete') {
        for (const { before, position } of result.entries) {
          expected.splice(Math.min(position, expected.length), 0, before);
        }
      }
      await undoBulkChange(result);
      expect(storedItems()).toStrictEqual(expected);
    }),
    { numRuns: 300 },
  );
});
