import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import type { Item } from '../../store';
import { InventoryReport } from './InventoryReport';

const now = Date.parse('2026-03-01T12:00:00.000Z');
const scope = { typeFilter: '', searchText: '', selected: false };

function report(items: unknown[], language: 'zh' | 'en' = 'en') {
  const { container } = render(
    <InventoryReport items={items as Item[]} language={language} scope={scope} now={now} />,
  );
  return container.querySelector('.inventory-report') as HTMLElement;
}

const cells = (row: Element) => [...row.querySelectorAll('td')].map((cell) => cell.textContent);

describe('InventoryReport', () => {
  afterEach(cleanup);

  // Each damaged value prints as a row of its own, the others' figures untouched.
  it.each([
    ['no name', { name: '' }, 1, 'Unnamed', '$5.00'],
    ['a name that is a number', { name: 42 }, 1, '42', '$5.00'],
    ['a price that is no number', { price: 'about ten' }, 1, 'Thing', 'about ten'],
    ['a price that is a record', { price: { amount: 3 } }, 1, 'Thing', '[object Object]'],
    ['a far date', { purchaseDate: '+275760-09-13T00:00:00.000Z' }, 1, 'Thing', '$5.00'],
    ['an unreadable date', { purchaseDate: 'someday' }, 1, 'Thing', '$5.00'],
    ['a progress that is text', { progress: 'half' }, 1, 'Thing', '$5.00'],
    ['no id and no type', { _id: undefined, type: undefined }, 1, 'Thing', '$5.00'],
  ])('prints an item with %s', (_case, damage, rows, name, price) => {
    const shown = report([{ _id: 7, name: 'Thing', type: '书籍', price: 5, ...damage }, null]);
    const body = shown.querySelectorAll('tbody tr[data-id]');
    expect(body).toHaveLength(rows);
    const [, printedName, , , date, printedPrice] = cells(body[0]);
    expect(printedName).toBe(name);
    expect(printedPrice).toBe(price);
    expect(date).not.toMatch(/Invalid|NaN/);
    expect(shown.querySelector('.inventory-total')?.textContent).toContain('Total, 1 items');
  });

  it('adds up the prices it can read and shows no picture for an item without a cover', () => {
    const shown = report(
      [
        { _id: 1, name: 'A', type: '书籍', price: 10.1, image: 'data:image/png;base64,AAAA' },
        { _id: 2, name: 'B', type: '衣物', price: '20.2' },
        { _id: 3, name: 'C', type: '衣物', price: 'free' },
      ],
      'zh',
    );
    const value = (stat: string) =>
      shown.querySelector(`[data-stat="${stat}"]`)?.getAttribute('data-value');
    expect([value('count'), value('spend')]).toEqual(['3', '30.3']);
    expect(shown.querySelector('.inventory-total')?.textContent).toContain('¥30.30');
    expect(
      [...shown.querySelectorAll('tr[data-id]')].map((row) => row.querySelectorAll('img').length),
    ).toEqual([1, 0, 0]);
    expect(
      [...shown.querySelectorAll('.inventory-by-type > div')].map((row) => [
        row.getAttribute('data-type'),
        row.getAttribute('data-value'),
      ]),
    ).toEqual([
      ['衣物', '20.2'],
      ['书籍', '10.1'],
    ]);
  });
});
