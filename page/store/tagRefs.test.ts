import { expect, it } from 'vitest';
import { normalizeTagRefs } from './tagRefs';

it.each([
  { case: 'not a list', tags: 'a,b', expected: [] },
  {
    case: 'ids, names, labels and repeats',
    tags: [{ _id: 3, name: '  Sci-fi ' }, { _id: 3, name: 'Other' }, ' bare ', '', { label: 'L' }],
    expected: [{ _id: 3, name: 'Sci-fi' }, { name: 'bare' }, { name: 'L' }],
  },
  {
    case: 'same name with and without id',
    tags: [{ _id: 1, name: 'A' }, { name: 'A' }, 'A'],
    expected: [{ _id: 1, name: 'A' }, { name: 'A' }],
  },
  {
    case: 'falsy bare values',
    tags: [null, false, 0, '', undefined, NaN, 7],
    expected: [{ name: '7' }],
  },
  {
    case: 'ids that are texts, null or not numeric',
    tags: [
      { _id: ' 4 ', name: 'four' },
      { _id: null, name: 'nil' },
      { _id: 'abc', name: 'letters' },
      { _id: '', name: 'no id' },
    ],
    expected: [
      { _id: 4, name: 'four' },
      { _id: null, name: 'nil' },
      { _id: null, name: 'letters' },
      { name: 'no id' },
    ],
  },
  {
    case: 'name blank or falsy',
    tags: [
      { _id: 1, name: '   ', label: 'ignored' },
      { _id: 2, name: 0, label: 'Label' },
      { _id: 5 },
    ],
    expected: [{ _id: 2, name: 'Label' }],
  },
  {
    case: 'a name that equals an earlier id text',
    tags: [{ _id: 3, name: 'three' }, '3'],
    expected: [{ _id: 3, name: 'three' }],
  },
])('$case', ({ tags, expected }) => {
  expect(normalizeTagRefs(tags)).toEqual(expected);
});
