import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { asArray, cloneValue, freshLibrary, normalizeLibrary } from './library';
import { defaultTypes } from './libraryDocument';

describe('normalizeLibrary', () => {
  it('seeds built-in types first, then stored ones in order without repeats', () => {
    const { data, mutated } = normalizeLibrary({
      meta: { defaultsSeeded: 0 },
      types: ['Games', '其他', 'Games', 'Tools', '书籍'],
    });
    expect(data.types).toEqual([...defaultTypes, 'Games', 'Tools']);
    expect(data.meta.defaultsSeeded).toBe(true);
    expect(mutated).toBe(true);
  });

  it.each([true, 1, 'yes', {}, []])('keeps types as stored when defaultsSeeded is %j', (seeded) => {
    const { data, mutated } = normalizeLibrary({
      ...freshLibrary(),
      meta: { defaultsSeeded: seeded },
      types: ['Mine'],
    });
    expect(data.types).toEqual(['Mine']);
    expect(mutated).toBe(false);
  });

  it.each([
    { counters: { item: null, tag: 2 }, expected: { item: 0, tag: 2 } },
    { counters: { item: 3 }, expected: { item: 3, tag: 0 } },
    { counters: [1, 2], expected: { item: 0, tag: 0 } },
    { counters: { item: 2.5, tag: -1, other: 'x' }, expected: { item: 2.5, tag: -1, other: 'x' } },
  ])('repairs counters $counters', ({ counters, expected }) => {
    const { data } = normalizeLibrary({ ...freshLibrary(), counters });
    expect(data.counters).toEqual(expected);
  });

  it('raises counters to the largest safe-integer id of their own kind only', () => {
    const { data, mutated } = normalizeLibrary({
      ...freshLibrary(),
      counters: { item: 5, tag: 20 },
      items: [null, 'x', { _id: 7 }, { _id: 7.5 }, { _id: Number.MAX_SAFE_INTEGER + 2 }],
      tags: [{ _id: 12 }],
    });
    expect(data.counters).toEqual({ item: 7, tag: 20 });
    expect(mutated).toBe(true);
  });

  it('leaves its input untouched', () => {
    const input = { counters: 'bad', items: [{ _id: 2 }], extra: 1 };
    const copy = structuredClone(input);
    normalizeLibrary(input);
    expect(input).toEqual(copy);
  });

  const documentLike = fc.record(
    {
      counters: fc.oneof(
        fc.jsonValue(),
        fc.record({ item: fc.jsonValue(), tag: fc.jsonValue() }, { requiredKeys: [] }),
      ),
      items: fc.oneof(fc.jsonValue(), fc.array(fc.record({ _id: fc.jsonValue() }))),
      tags: fc.oneof(fc.jsonValue(), fc.array(fc.record({ _id: fc.jsonValue() }))),
      types: fc.oneof(fc.jsonValue(), fc.array(fc.constantFrom(...defaultTypes, 'A', 'B'))),
      meta: fc.oneof(fc.jsonValue(), fc.record({ defaultsSeeded: fc.jsonValue() })),
      other: fc.jsonValue(),
    },
    { requiredKeys: [] },
  );
  const storedValue = fc.oneof(fc.jsonValue(), documentLike);

  it('never throws and yields a sound document', () => {
    fc.assert(
      fc.property(storedValue, (value) => {
        const { data } = normalizeLibrary(value);
        expect(Number.isFinite(data.counters.item)).toBe(true);
        expect(Number.isFinite(data.counters.tag)).toBe(true);
        expect(Array.isArray(data.items) && Array.isArray(data.tags)).toBe(true);
        expect(Array.isArray(data.types)).toBe(true);
        expect(data.meta.defaultsSeeded).toBeTruthy();
      }),
    );
  });

  it('is idempotent, also across a save and a load', () => {
    fc.assert(
      fc.property(storedValue, (value) => {
        const once = normalizeLibrary(value).data;
        const twice = normalizeLibrary(cloneValue(once));
        expect(twice.mutated).toBe(false);
        expect(JSON.stringify(twice.data)).toBe(JSON.stringify(once));
      }),
    );
  });
});

describe('cloneValue', () => {
  it.each([
    { value: undefined, expected: undefined },
    { value: { a: undefined, b: NaN, c: Infinity }, expected: { b: null, c: null } },
    { value: new Date('2025-03-07T09:05:02.481Z'), expected: '2025-03-07T09:05:02.481Z' },
    { value: [1, undefined, '书'], expected: [1, null, '书'] },
  ])('copies $value as a save and load would', ({ value, expected }) => {
    expect(cloneValue(value)).toEqual(expected);
  });

  it('returns an independent copy', () => {
    const original = { items: [{ tags: [{ name: 'a' }] }] };
    const copy = cloneValue(original);
    copy.items[0].tags[0].name = 'b';
    expect(original.items[0].tags[0].name).toBe('a');
  });
});

it.each([
  { value: [1], same: true },
  { value: 3, same: false },
  { value: null, same: false },
  { value: { length: 1 }, same: false },
])('asArray of $value', ({ value, same }) => {
  const result = asArray(value);
  expect(result === value).toBe(same);
  if (!same) expect(result).toEqual([]);
});

it('freshLibrary gives a new document each time', () => {
  const first = freshLibrary();
  first.types.push('x');
  expect(freshLibrary().types).toEqual(defaultTypes);
});
