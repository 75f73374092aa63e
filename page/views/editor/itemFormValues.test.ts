import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { defaultTypes, type Item } from '../../store/libraryDocument';
import {
  attachTag,
  buildItemDraft,
  detachTag,
  formChanged,
  formValuesFrom,
  typeOptions,
  unshownDate,
  type FormTag,
  type ItemFormValues,
} from './itemFormValues';

const blank = formValuesFrom();

function values(changes: Partial<ItemFormValues>): ItemFormValues {
  return { ...blank, ...changes };
}

describe('formValuesFrom', () => {
  const zone = process.env.TZ;
  // West of UTC the local day of a midnight-UTC instant is the day before.
  beforeEach(() => {
    process.env.TZ = 'America/Los_Angeles';
  });
  afterEach(() => {
    process.env.TZ = zone;
  });

  it('starts a new item with the fallback type and every other field empty', () => {
    expect(formValuesFrom()).toEqual({
      name: '',
      type: '其他',
      brand: '',
      author: '',
      manufacturer: '',
      image: '',
      purchaseDate: '',
      price: '',
      notes: '',
      tags: [],
      status: '',
      progress: '',
    });
  });

  it('takes every member of a stored item', () => {
    const item: Item = {
      _id: 4,
      name: 'Kindle',
      type: '电子产品',
      brand: 'Amazon',
      author: 'A',
      manufacturer: 'M',
      image: 'data:image/svg+xml,x',
      purchaseDate: '2024-05-01T00:00:00.000Z',
      price: 12.5,
      notes: 'n',
      status: 's',
      progress: 45,
      tags: [{ _id: 2, name: 'red' }, { name: 'blue' }],
    };
    expect(formValuesFrom(item)).toEqual({
      name: 'Kindle',
      type: '电子产品',
      brand: 'Amazon',
      author: 'A',
      manufacturer: 'M',
      image: 'data:image/svg+xml,x',
      purchaseDate: '2024-05-01',
      price: '12.5',
      notes: 'n',
      tags: [{ _id: 2, name: 'red' }, { name: 'blue' }],
      status: 's',
      progress: '45',
    });
  });

  it.each([
    ['early in the UTC day', { purchaseDate: '2024-05-01T03:00:00.000Z' }, '2024-05-01'],
    ['late in the UTC day', { purchaseDate: '2024-05-01T23:59:59.999Z' }, '2024-05-01'],
    ['an invalid date', { purchaseDate: 'someday' }, ''],
    ['a null date', { purchaseDate: null }, ''],
    ['an empty date', { purchaseDate: '' }, ''],
    ['a year past 9999', { purchaseDate: '+010000-01-01T00:00:00.000Z' }, '10000-01-01'],
    ['a year before 1', { purchaseDate: '-000001-06-01T00:00:00.000Z' }, ''],
    ['the year 1', { purchaseDate: '0001-02-03T00:00:00.000Z' }, '0001-02-03'],
    ['a number of milliseconds', { purchaseDate: 253402300800000 }, '10000-01-01'],
    ['a record', { purchaseDate: JSON.parse('{"toString":1}') as unknown }, ''],
  ])('shows the UTC day of the stored instant: %s', (_, item, day) => {
    expect(formValuesFrom(item as Item).purchaseDate).toBe(day);
  });

  it('reads restored members that are not text as their text form', () => {
    const restored = {
      name: 42,
      type: '',
      price: null,
      progress: 0,
      tags: ['plain', { _id: 1, name: 'x' }],
    } as unknown as Item;
    expect(formValuesFrom(restored)).toMatchObject({
      name: '42',
      type: '其他',
      price: '',
      progress: '0',
      tags: ['plain', { _id: 1, name: 'x' }],
    });
    expect(formValuesFrom({ tags: 'red' } as unknown as Item).tags).toEqual([]);
  });
});

describe('buildItemDraft', () => {
  it('builds the draft with its members in order, values converted', () => {
    const draft = buildItemDraft(
      values({
        name: '  Kindle ',
        type: '电子产品',
        brand: ' Amazon ',
        author: '\u3000',
        manufacturer: 'M\n',
        image: 'data:image/jpeg;base64,AA',
        purchaseDate: '2024-05-01',
        price: '12.5',
        notes: ' n ',
        status: ' done ',
        progress: '45',
        tags: [{ _id: 3, name: 'red' }, 'plain', { label: 'old' } as unknown as FormTag],
      }),
    );
    expect(Object.keys(draft ?? {})).toEqual([
      'name',
      'type',
      'brand',
      'author',
      'manufacturer',
      'image',
      'purchaseDate',
      'price',
      'notes',
      'status',
      'progress',
      'tags',
    ]);
    expect({ ...draft, purchaseDate: (draft?.purchaseDate as Date).toISOString() }).toEqual({
      name: 'Kindle',
      type: '电子产品',
      brand: 'Amazon',
      author: '',
      manufacturer: 'M',
      image: 'data:image/jpeg;base64,AA',
      purchaseDate: '2024-05-01T00:00:00.000Z',
      price: 12.5,
      notes: 'n',
      status: 'done',
      progress: 45,
      tags: [{ _id: 3, name: 'red' }, { name: 'plain' }, { name: 'old' }],
    });
  });

  it.each([
    ['emptied fields', { price: '', purchaseDate: '', progress: '' }],
    ['fields without a number', { price: 'abc', progress: '-' }],
  ])('leaves out price, date and progress for %s', (_, changes) => {
    const draft = buildItemDraft(values({ name: 'x', ...changes }));
    expect(draft).not.toHaveProperty('price');
    expect(draft).not.toHaveProperty('purchaseDate');
    expect(draft).not.toHaveProperty('progress');
    expect(draft).toMatchObject({ brand: '', notes: '', status: '', image: '', tags: [] });
  });

  it('keeps a price of 0 and a progress of 0', () => {
    expect(buildItemDraft(values({ name: 'x', price: '0', progress: '0' }))).toMatchObject({
      price: 0,
      progress: 0,
    });
  });

  // What the store is handed for the date field: undefined leaves the stored value alone.
  it.each([
    ['a year past 9999, unchanged', '+010000-01-01T00:00:00.000Z', '10000-01-01', undefined],
    ['a year before 1, field left empty', '-000001-06-01T00:00:00.000Z', '', undefined],
    ['a text that is no date, field left empty', 'someday', '', undefined],
    ['a time of day, unchanged', '2024-05-01T15:30:00.000Z', '2024-05-01', undefined],
    [
      'a date moved to a year past 9999',
      '2024-05-01T00:00:00.000Z',
      '10000-02-29',
      '+010000-02-29T00:00:00.000Z',
    ],
    [
      'a year past 9999 moved back',
      '+010000-01-01T00:00:00.000Z',
      '2024-05-02',
      '2024-05-02T00:00:00.000Z',
    ],
    [
      'a year before 1 given a day',
      '-000001-06-01T00:00:00.000Z',
      '0099-12-31',
      '0099-12-31T00:00:00.000Z',
    ],
    ['no stored date, a day chosen', undefined, '2024-05-01', '2024-05-01T00:00:00.000Z'],
  ])('hands over the purchase date for %s', (_, storedDate, field, expected) => {
    const item: Item = { _id: 1, name: 'x', purchaseDate: storedDate };
    const draft = buildItemDraft({ ...formValuesFrom(item), purchaseDate: field }, item);
    expect((draft?.purchaseDate as Date | undefined)?.toISOString()).toBe(expected);
  });

  it.each([
    ['+010000-01-01T00:00:00.000Z', ''],
    ['-000001-06-01T00:00:00.000Z', '-000001-06-01T00:00:00.000Z'],
    ['someday', 'someday'],
    [null, ''],
    [undefined, ''],
  ])('names the stored date %j that the field cannot show: %j', (purchaseDate, text) => {
    expect(unshownDate({ purchaseDate } as Item)).toBe(text);
  });

  it.each(['', '   ', '\u3000\t\n'])('saves nothing for the blank name %j', (name) => {
    expect(buildItemDraft(values({ name }))).toBeNull();
  });
});

describe('typeOptions', () => {
  it.each([
    ['the defaults when no types are given', [], '其他', [...defaultTypes]],
    ['the defaults when the list is not a list', 'books', '书籍', [...defaultTypes]],
    ['the given types holding the current one', ['A', '其他'], '其他', ['A', '其他']],
    ['the missing fallback type first', ['A', 'B'], '其他', ['其他', 'A', 'B']],
    ['an edited type no longer listed first', ['A'], 'Gone', ['Gone', 'A']],
    ['no empty type', ['A'], '', ['A']],
  ])('offers %s', (_, available, current, expected) => {
    expect(typeOptions(available, current)).toEqual(expected);
  });
});

describe('attachTag and detachTag', () => {
  it('appends a chosen tag with its id, or a plain text without id', () => {
    const tags = attachTag([], { _id: 7, name: 'red', parent: null, children: [] } as never);
    expect(tags).toEqual([{ _id: 7, name: 'red' }]);
    expect(attachTag(tags ?? [], 'blue')).toEqual([{ _id: 7, name: 'red' }, { name: 'blue' }]);
  });

  it('adds nothing under a name already listed, whatever its id', () => {
    expect(attachTag([{ _id: 1, name: 'red' }], { _id: 9, name: 'red' })).toEqual([
      { _id: 1, name: 'red' },
    ]);
    expect(attachTag(['red'], { _id: 9, name: 'red' })).toEqual(['red']);
  });

  it('does nothing for a choice without a name', () => {
    expect(attachTag([], { _id: 1, name: '' })).toBeNull();
    expect(attachTag([], '')).toBeNull();
  });

  const listed: FormTag[] = [
    { _id: 1, name: 'red' },
    { name: 'red' },
    { _id: 1, name: 'crimson' },
    'blue',
    { name: 'blue' },
    { _id: 2, name: 'blue' },
  ];

  it.each([
    ['by id', listed[0], [{ name: 'red' }, 'blue', { name: 'blue' }, { _id: 2, name: 'blue' }]],
    [
      'by name among references without id',
      listed[3],
      [
        { _id: 1, name: 'red' },
        { name: 'red' },
        { _id: 1, name: 'crimson' },
        { _id: 2, name: 'blue' },
      ],
    ],
  ])('removes a reference %s', (_, removed, expected) => {
    expect(detachTag(listed, removed)).toEqual(expected);
  });

  it('removes red and leaves blue among references without id', () => {
    expect(detachTag([{ name: 'red' }, { name: 'blue' }], { name: 'red' })).toEqual([
      { name: 'blue' },
    ]);
  });
});

describe('formChanged', () => {
  const red = { _id: 1, name: 'red' };
  const stored = formValuesFrom({ _id: 7, name: 'Dune', type: '书籍', price: 12, tags: [red] });

  it.each([
    ['nothing', stored, false],
    ['choosing a tag it already has', { ...stored, tags: attachTag(stored.tags, red)! }, false],
    [
      'removing a tag and choosing it back',
      { ...stored, tags: attachTag(detachTag(stored.tags, red), { ...red })! },
      false,
    ],
    ['a typed name', { ...stored, name: 'Dune ' }, true],
    ['an emptied price', { ...stored, price: '' }, true],
    ['typed notes', { ...stored, notes: 'signed' }, true],
    ['another type', { ...stored, type: '电子产品' }, true],
    ['a cover', { ...stored, image: 'data:image/jpeg;base64,' }, true],
    ['a removed tag', { ...stored, tags: [] }, true],
    ['a new tag', { ...stored, tags: attachTag(stored.tags, 'blue')! }, true],
    ['a tag of the same name without id', { ...stored, tags: ['red'] }, true],
  ])('%s', (_, current, changed) => {
    expect(formChanged(stored, current)).toBe(changed);
  });
});
