import { act, cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { deleteItem } from '../../store/items';
import type { Item } from '../../store/libraryDocument';
import { listItems, listTypes } from '../../store/reading';
import { findItemPlace } from '../../store/undo';
import { libraryName } from '../../store/storageBackend';
import { AppShell } from './AppShell';
import { formatDate } from '../common/displayRules';
import { languageKey } from './useLanguage';

vi.mock('../../store/reading', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../store/reading')>()),
  listItems: vi.fn(),
  listTypes: vi.fn(),
}));

vi.mock('../../store/items', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../store/items')>()),
  deleteItem: vi.fn(),
}));

vi.mock('../../store/undo', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../store/undo')>()),
  findItemPlace: vi.fn(),
}));

// Cards alone format purchase dates, so the calls count card renders.
vi.mock('../common/displayRules', async (importOriginal) => {
  const actual = await importOriginal<typeof import('../common/displayRules')>();
  return { ...actual, formatDate: vi.fn(actual.formatDate) };
});

const library: Item[] = [
  { _id: 2, name: 'Walkman', type: '电子产品', brand: 'Sony' },
  { _id: 1, name: 'Dune', type: '书籍' },
];

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((onResolve, onReject) => {
    resolve = onResolve;
    reject = onReject;
  });
  return { promise, resolve, reject };
}

const countLine = () => screen.getByRole('heading', { level: 2 }).nextElementSibling?.textContent;

beforeEach(() => {
  localStorage.clear();
  vi.mocked(listItems).mockReset().mockResolvedValue(library);
  vi.mocked(listTypes).mockReset().mockResolvedValue(['书籍', '其他']);
  vi.mocked(deleteItem).mockReset().mockResolvedValue(undefined);
  vi.mocked(findItemPlace).mockReset().mockResolvedValue(undefined);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('AppShell', () => {
  it('shows the loading card until the items arrive, then the list, in Chinese', async () => {
    const load = deferred<Item[]>();
    vi.mocked(listItems).mockReturnValue(load.promise);
    const { container } = render(<AppShell />);
    expect(container.querySelector('.app-main')?.textContent).toBe('加载中...');
    expect(localStorage.getItem(languageKey)).toBe('zh');

    await act(async () => load.resolve(library));
    expect(await screen.findAllByRole('article')).toHaveLength(2);
    expect(countLine()).toBe('共 2 条');
    expect(container.querySelector('.app-header')?.className).toBe('app-header visible');
    const typeFilter = screen.getAllByRole('combobox')[0];
    expect([...typeFilter.querySelectorAll('option')].map((option) => option.value)).toEqual([
      '',
      '书籍',
      '其他',
      '电子产品',
    ]);
  });

  it('shows a failed load in the error card and retries through the loading card', async () => {
    vi.mocked(listItems).mockRejectedValueOnce(new Error('Storage broken'));
    const { container } = render(<AppShell />);
    const card = await screen.findByText('Storage broken', { exact: false });
    expect(card.className).toBe('status-card status-error');
    expect(card.textContent).toBe('错误: Storage broken重试');
    expect(card.querySelector('strong')?.textContent).toBe('错误:');

    const retry = deferred<Item[]>();
    vi.mocked(listItems).mockReturnValueOnce(retry.promise);
    await userEvent.click(within(card).getByRole('button', { name: '重试' }));
    expect(container.querySelector('.app-main')?.textContent).toBe('加载中...');
    await act(async () => retry.resolve([library[1]]));
    expect(await screen.findAllByRole('article')).toHaveLength(1);
    expect(countLine()).toBe('共 1 条');
  });

  it.each([
    [null, 'zh'],
    ['fr', 'zh'],
    ['zh', 'zh'],
    ['en', 'en'],
  ])('with %j stored starts in %s and stores it', async (stored, expected) => {
    if (stored !== null) localStorage.setItem(languageKey, stored);
    render(<AppShell />);
    await screen.findAllByRole('article');
    expect(screen.getByRole('button', { name: expected === 'zh' ? '中文' : 'EN' })).toBeTruthy();
    expect(localStorage.getItem(languageKey)).toBe(expected);
  });

  it('switches language with the toggle and remembers it', async () => {
    localStorage.setItem(languageKey, 'en');
    render(<AppShell />);
    expect(await screen.findByText('2 total')).toBeTruthy();
    await userEvent.click(screen.getByRole('button', { name: 'EN' }));
    expect(screen.getByRole('button', { name: '中文' })).toBeTruthy();
    expect(countLine()).toBe('共 2 条');
    expect(localStorage.getItem(languageKey)).toBe('zh');
  });

  it('works on with the item types when the stored types cannot be read', async () => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.mocked(listTypes).mockRejectedValue(new Error('no types'));
    render(<AppShell />);
    await screen.findAllByRole('article');
    expect(logged).toHaveBeenCalledWith('Type load failed', expect.any(Error));
    const typeFilter = screen.getAllByRole('combobox')[0];
    expect([...typeFilter.querySelectorAll('option')].map((option) => option.value)).toEqual([
      '',
      '电子产品',
      '书籍',
    ]);
  });

  it('takes the types of a library changed by another window', async () => {
    render(<AppShell />);
    await screen.findAllByRole('article');
    vi.mocked(listTypes).mockResolvedValue(['书籍', 'Games']);
    act(() => {
      window.dispatchEvent(new StorageEvent('storage', { key: libraryName }));
    });
    const typeFilter = screen.getAllByRole('combobox')[0];
    await vi.waitFor(() =>
      expect([...typeFilter.querySelectorAll('option')].map((option) => option.value)).toEqual([
        '',
        '书籍',
        'Games',
        '电子产品',
      ]),
    );
  });

  it('deletes an item only after confirmation', async () => {
    const confirm = vi.spyOn(window, 'confirm').mockReturnValue(false);
    render(<AppShell />);
    const walkman = (await screen.findByText('Walkman')).closest('article') as HTMLElement;

    await userEvent.click(within(walkman).getByRole('button', { name: '删除' }));
    expect(confirm).toHaveBeenCalledWith('确定删除该物品？');
    expect(deleteItem).not.toHaveBeenCalled();
    expect(countLine()).toBe('共 2 条');

    confirm.mockReturnValue(true);
    await userEvent.click(within(walkman).getByRole('button', { name: '删除' }));
    expect(deleteItem).toHaveBeenCalledWith(2);
    expect(countLine()).toBe('共 1 条');
    expect(screen.queryByText('Walkman')).toBeNull();
  });

  it('shows a failed delete in the error card and keeps the items for the retry', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    vi.mocked(deleteItem).mockRejectedValue(new Error('Item not found'));
    render(<AppShell />);
    const dune = (await screen.findByText('Dune')).closest('article') as HTMLElement;
    await userEvent.click(within(dune).getByRole('button', { name: '删除' }));
    expect(await screen.findByText('Item not found', { exact: false })).toBeTruthy();
    expect(screen.queryByRole('article')).toBeNull();

    await userEvent.click(screen.getByRole('button', { name: '重试' }));
    expect(await screen.findAllByRole('article')).toHaveLength(2);
  });

  it('keeps the header, main area, footer and first dialogs in order, later additions after them', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    vi.mocked(findItemPlace).mockResolvedValue({ record: library[1], position: 1 });
    const { container } = render(<AppShell />);
    const dune = (await screen.findByText('Dune')).closest('article') as HTMLElement;
    await userEvent.click(within(dune).getByRole('button', { name: '删除' }));
    await userEvent.click(screen.getByRole('button', { name: '类型管理' }));
    await screen.findByRole('dialog');
    const children = [...container.querySelector('.app-shell')!.children].map(
      (child) => child.className,
    );
    expect(children).toEqual([
      'app-header visible',
      'app-main',
      'app-footer',
      'modal-overlay',
      'undo-notice',
      'shortcut-help-button',
    ]);
  });

  it('clears a type filter whose type is no longer offered', async () => {
    vi.spyOn(window, 'confirm').mockReturnValue(true);
    render(<AppShell />);
    await screen.findAllByRole('article');
    const typeFilter = screen.getAllByRole('combobox')[0] as HTMLSelectElement;
    await userEvent.selectOptions(typeFilter, '电子产品');
    expect(countLine()).toBe('共 1 条');

    await userEvent.click(screen.getByRole('button', { name: '删除' }));
    expect(typeFilter.value).toBe('');
    expect(countLine()).toBe('共 1 条');
    expect(screen.getByText('Dune')).toBeTruthy();
  });

  it('re-renders no card while typing in the search field', async () => {
    const dated = library.map((item) => ({ ...item, purchaseDate: '2024-05-01T00:00:00.000Z' }));
    vi.mocked(listItems).mockResolvedValue(dated);
    render(<AppShell />);
    await screen.findAllByRole('article');
    vi.mocked(formatDate).mockClear();

    const search = screen.getByPlaceholderText('搜索名称/品牌/作者/标签');
    await userEvent.type(search, ' du');
    await waitFor(() => expect(screen.getAllByRole('article')).toHaveLength(1));
    await userEvent.clear(search);
    await waitFor(() => expect(screen.getAllByRole('article')).toHaveLength(2));
    // Only the card that came back is drawn again.
    expect(formatDate).toHaveBeenCalledTimes(1);
  });

  it('slides the header away when scrolling down and back when scrolling up', async () => {
    const { container } = render(<AppShell />);
    await screen.findAllByRole('article');
    const header = container.querySelector('.app-header') as HTMLElement;
    const scrollTo = (y: number) =>
      act(() => {
        Object.defineProperty(window, 'scrollY', { value: y, configurable: true });
        window.dispatchEvent(new Event('scroll'));
      });
    scrollTo(300);
    expect(header.className).toBe('app-header hidden');
    scrollTo(299);
    expect(header.className).toBe('app-header visible');
    scrollTo(0);
  });
});
