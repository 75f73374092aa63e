import { afterEach, describe, expect, it } from 'vitest';
import { toItemDraft } from './importDraft';

function purchaseDateOf(value: unknown): Date {
  const date = toItemDraft({ name: 'A', purchaseDate: value }).purchaseDate;
  expect(date).toBeInstanceOf(Date);
  return date as Date;
}

describe('toItemDraft', () => {
  const originalZone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = originalZone;
  });

  it('trims the text members and falls back to the default type', () => {
    expect(
      toItemDraft({
        name: '  Lamp\u3000',
        type: ' ',
        brand: 0,
        author: false,
        manufacturer: null,
        image: ' data:x ',
        status: true,
        notes: 42,
        _id: 9,
        createdAt: 'x',
        progressHistory: [{ progress: 5 }],
      }),
    ).toEqual({
      name: 'Lamp',
      type: '其他',
      brand: '',
      author: '',
      manufacturer: '',
      image: 'data:x',
      status: 'true',
      notes: '42',
      tags: [],
    });
  });

  it.each([
    [undefined, undefined],
    [null, undefined],
    ['', undefined],
    ['   ', 0],
    [' 12.5 ', 12.5],
    ['abc', 0],
    ['Infinity', 0],
    ['0x10', 16],
    [7, 7],
    [false, 0],
    [true, 1],
  ])('reads price %j as %j', (price, expected) => {
    expect(toItemDraft({ name: 'A', price }).price).toBe(expected);
  });

  it.each([
    [undefined, undefined],
    [null, undefined],
    ['', undefined],
    ['150', 100],
    ['-5', 0],
    ['33.3', 33.3],
    ['many', 0],
    [40, 40],
  ])('reads progress %j as %j', (progress, expected) => {
    expect(toItemDraft({ name: 'A', progress }).progress).toBe(expected);
  });

  it.each([
    ['2024-05-01', '2024-05-01T00:00:00.000Z'],
    [' 2024-05-01 ', '2024-05-01T00:00:00.000Z'],
    ['2024-05-01T10:30:00Z', '2024-05-01T10:30:00.000Z'],
    ['2024-05-01T10:30:00.250+08:00', '2024-05-01T02:30:00.250Z'],
    ['2024-05-01T10:30-02:00', '2024-05-01T12:30:00.000Z'],
    ['2024-02-29', '2024-02-29T00:00:00.000Z'],
    [1714521600000, '2024-05-01T00:00:00.000Z'],
    [-86400000, '1969-12-31T00:00:00.000Z'],
  ])('reads purchase date %j as %s', (purchaseDate, expected) => {
    expect(purchaseDateOf(purchaseDate).toISOString()).toBe(expected);
  });

  it('reads a date-time without offset as local time', () => {
    process.env.TZ = 'Asia/Shanghai';
    expect(purchaseDateOf('2024-05-01T10:30').toISOString()).toBe('2024-05-01T02:30:00.000Z');
  });

  it.each([undefined, null, false, 0, ''])(
    'leaves the purchase date absent for %j',
    (purchaseDate) => {
      expect(toItemDraft({ name: 'A', purchaseDate })).not.toHaveProperty('purchaseDate');
    },
  );

  it.each([
    'not a date',
    'Model 3',
    '2024/05/01',
    '2024-13-01',
    '2024-02-30',
    '2024-05-01T25:00',
    true,
    { when: 1 },
  ])('gives an invalid date for %j', (purchaseDate) => {
    expect(Number.isNaN(purchaseDateOf(purchaseDate).getTime())).toBe(true);
  });

  it.each([
    ['a text split at bars', ' a | b ||a| ', [{ name: 'a' }, { name: 'b' }, { name: 'a' }]],
    [
      'an array of texts and records',
      [
        'x',
        { _id: 3, name: 'Three' },
        { label: 'L' },
        { _id: '4', name: '', label: 'Four' },
        { _id: 5 },
      ],
      [
        { name: 'x' },
        { _id: 3, name: 'Three' },
        { name: 'L' },
        { _id: '4', name: 'Four' },
        { _id: 5, name: '' },
      ],
    ],
    ['an array skipping numbers, booleans and lists', [1, true, ['y'], 'z'], [{ name: 'z' }]],
    ['a number', 5, []],
    ['a record', { name: 'x' }, []],
  ])('takes tags from %s', (_case, tags, expected) => {
    expect(toItemDraft({ name: 'A', tags }).tags).toEqual(expected);
  });

  it('fails on a null tag element and on a null row', () => {
    expect(() => toItemDraft({ name: 'A', tags: ['a', null] })).toThrow();
    expect(() => toItemDraft(null)).toThrow();
  });

  it.each(['Lamp', 12, true, ['Lamp'], undefined])(
    'gives a nameless draft for the row %j',
    (row) => {
      expect(toItemDraft(row).name).toBe('');
    },
  );
});
