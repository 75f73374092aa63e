import { cleanup, render, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Language } from '../../shared/language';
import type { Item, TagRef } from '../../store/libraryDocument';
import { ItemCard } from './ItemCard';

function renderCard(item: Item, language: Language = 'zh') {
  const handlers = { onEdit: vi.fn(), onTrack: vi.fn(), onDelete: vi.fn() };
  const { container } = render(<ItemCard item={item} language={language} {...handlers} />);
  return { card: container.querySelector('article.item-card') as HTMLElement, ...handlers };
}

const rowTexts = (card: HTMLElement) =>
  [...card.querySelectorAll('.item-body > p')].map((row) => row.textContent);

describe('ItemCard', () => {
  afterEach(cleanup);

  it('shows every field row in order when the item has them all', () => {
    const { card } = renderCard({
      _id: 4,
      name: 'Dune',
      type: '书籍',
      brand: 'Ace',
      author: 'Frank Herbert',
      manufacturer: 'Printer Co',
      purchaseDate: '2024-05-01T00:00:00.000Z',
      price: 1234.5,
      status: 'reading',
      tags: [{ _id: 1, name: 'sci-fi' }, 'classic' as unknown as TagRef, { _id: 2, name: '' }],
      progress: 33.5,
    });
    expect(rowTexts(card)).toEqual([
      '类型: 书籍',
      '品牌: Ace',
      '作者: Frank Herbert',
      '制造商: Printer Co',
      '购买日期: 2024/5/1',
      '价格: ¥1,234.50',
      '状态: reading',
    ]);
    const tags = within(card).getByLabelText('标签');
    expect([...tags.querySelectorAll('.tag-pill')].map((pill) => pill.textContent)).toEqual([
      'sci-fi',
      'classic',
      '',
    ]);
    expect(card.querySelector('.progress-meta')?.textContent).toBe('进度33.5%');
  });

  it.each([
    [{}, ['类型: 所有类型']],
    [{ type: '  ', brand: '', status: '', purchaseDate: '' }, ['类型: 所有类型']],
    [{ price: null as unknown as number }, ['Type: All Types', 'Price: -']],
    [{ price: 0 }, ['Type: All Types', 'Price: $0.00']],
    [{ purchaseDate: 'someday' }, ['Type: All Types', 'Purchase Date: -']],
  ])('item %j has the rows %j', (item, rows) => {
    const language = rows[0].startsWith('Type') ? 'en' : 'zh';
    const { card } = renderCard(item, language);
    expect(rowTexts(card)).toEqual(rows);
    expect(card.querySelector('.tag-list')).toBeNull();
  });

  it.each([
    [150, 100],
    [-5, 0],
    [33.5, 33.5],
    [0, 0],
  ])('progress %d shows %d percent with its bar and track button', (progress, percent) => {
    const { card } = renderCard({ name: 'x', progress });
    const bar = within(card).getByRole('progressbar');
    expect(bar.getAttribute('aria-valuenow')).toBe(String(percent));
    expect(bar.getAttribute('aria-valuemin')).toBe('0');
    expect(bar.getAttribute('aria-valuemax')).toBe('100');
    expect((bar.querySelector('.progress-fill') as HTMLElement).style.width).toBe(`${percent}%`);
    expect(within(card).getByText(`${percent}%`)).toBeTruthy();
    expect(within(card).getByRole('button', { name: '跟踪进度' })).toBeTruthy();
  });

  it.each([undefined, null])('has no progress block for progress %j', (progress) => {
    const { card } = renderCard({ name: 'x', progress: progress as unknown as number });
    expect(card.querySelector('.progress-block')).toBeNull();
    expect(within(card).queryByRole('button', { name: '跟踪进度' })).toBeNull();
  });

  it('shows the unnamed text and its first letter when there is no name or cover', () => {
    const { card } = renderCard({ name: '' }, 'en');
    expect(within(card).getByRole('heading', { level: 3 }).textContent).toBe('Unnamed');
    expect(within(card).getByRole('heading', { level: 3 }).title).toBe('Unnamed');
    expect(card.querySelector('.item-placeholder')?.textContent).toBe('U');
  });

  it('loads a cover lazily with the name as its alternative text', () => {
    const { card } = renderCard({ name: 'éclair', image: 'data:image/svg+xml;base64,AA==' });
    const image = within(card).getByRole('img') as HTMLImageElement;
    expect(image.alt).toBe('éclair');
    expect(image.getAttribute('loading')).toBe('lazy');
    expect(card.querySelector('.item-placeholder')).toBeNull();
  });

  it('reports edit, track and delete with the item and its id', async () => {
    const item: Item = { _id: 9, name: 'x', progress: 5 };
    const { card, onEdit, onTrack, onDelete } = renderCard(item, 'en');
    const user = userEvent.setup();
    await user.click(within(card).getByRole('button', { name: 'Edit' }));
    await user.click(within(card).getByRole('button', { name: 'Track Progress' }));
    await user.click(within(card).getByRole('button', { name: 'Delete' }));
    expect(onEdit).toHaveBeenCalledWith(item);
    expect(onTrack).toHaveBeenCalledWith(item);
    expect(onDelete).toHaveBeenCalledWith(9);
    expect(within(card).getByRole('button', { name: 'Delete' }).className).toBe(
      'btn btn-danger btn-sm',
    );
  });
});
