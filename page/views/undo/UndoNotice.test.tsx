import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { freshLibrary } from '../../store/library';
import {
  refuseLibraryWrites,
  storedLibrary,
  storedText,
  storeLibrary,
} from '../../tests/support/testStorage';
import { AppShell } from '../app/AppShell';
import { languageKey } from '../app/useLanguage';

// The root view over the real store, in the test environment's storage.
const items = [
  { _id: 3, name: 'Walkman', type: '电子产品', tags: [], progressHistory: [] },
  { _id: 2, name: '沙丘', type: '书籍', tags: [{ name: '科幻' }], progressHistory: [] },
  { _id: 1, name: 'Kindle', type: '电子产品', tags: [], progressHistory: [] },
];

beforeEach(() => {
  localStorage.clear();
  storeLibrary({ ...freshLibrary(), counters: { item: 3, tag: 0 }, items });
  vi.spyOn(window, 'confirm').mockReturnValue(true);
  vi.spyOn(window, 'alert').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const names = () => screen.queryAllByRole('heading', { level: 3 }).map((name) => name.textContent);
const notice = () => document.querySelector<HTMLElement>('.undo-notice[role="status"]');

async function openApp(language: 'zh' | 'en') {
  localStorage.setItem(languageKey, language);
  render(<AppShell />);
  await waitFor(() => expect(names()).toEqual(['Walkman', '沙丘', 'Kindle']));
}

async function deleteCard(name: string, label: string) {
  const card = screen.getByRole('heading', { level: 3, name }).closest<HTMLElement>('.item-card')!;
  fireEvent.click(within(card).getByRole('button', { name: label }));
  await waitFor(() => expect(names()).not.toContain(name));
  // The notice's clock starts in an effect after the list is drawn; a test's clock must not run
  // ahead of it.
  await act(async () => {});
}

async function restoreBackup(content: unknown) {
  const input = document.querySelector<HTMLInputElement>('.import-btn input[type=file]')!;
  const file = new File([JSON.stringify(content)], 'backup.json');
  fireEvent.change(input, { target: { files: [file] } });
  await waitFor(() => expect(window.alert).toHaveBeenCalled());
}

describe('undo notice', () => {
  it.each([
    ['zh' as const, '删除', '已删除“沙丘”', '撤销'],
    ['en' as const, 'Delete', 'Deleted “沙丘”', 'Undo'],
  ])('in %s takes a delete back: same record, same place', async (language, del, line, undo) => {
    await openApp(language);
    const before = storedText();
    await deleteCard('沙丘', del);
    expect(notice()?.querySelector('.undo-notice-text')?.textContent).toBe(line);
    fireEvent.click(within(notice()!).getByRole('button', { name: undo }));
    await waitFor(() => expect(notice()).toBeNull());
    expect(names()).toEqual(['Walkman', '沙丘', 'Kindle']);
    expect(storedText()).toBe(before);
  });

  it('lasts 10 seconds, and the next delete takes its place', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'], shouldAdvanceTime: true });
    await openApp('en');
    await deleteCard('沙丘', 'Delete');
    act(() => vi.advanceTimersByTime(9_000));
    await deleteCard('Kindle', 'Delete');
    expect(notice()?.textContent).toContain('Deleted “Kindle”');
    act(() => vi.advanceTimersByTime(9_000));
    expect(notice()).not.toBeNull();
    act(() => vi.advanceTimersByTime(1_100));
    expect(notice()).toBeNull();
  });

  it('refuses when the id is stored again and keeps what is there', async () => {
    await openApp('en');
    await deleteCard('沙丘', 'Delete');
    const library = storedLibrary();
    storeLibrary({
      ...library,
      items: [{ _id: 2, name: 'Other window' }, ...(library.items as [])],
    });
    const before = storedText();
    fireEvent.click(within(notice()!).getByRole('button', { name: 'Undo' }));
    await waitFor(() =>
      expect(notice()?.querySelector('.undo-notice-problem')?.textContent).toBe(
        'Cannot undo: an item with the same id exists again (another window?)',
      ),
    );
    expect(within(notice()!).queryByRole('button', { name: 'Undo' })).toBeNull();
    expect(storedText()).toBe(before);
  });

  it('shows the storage message when storage is full, loses nothing and can try again', async () => {
    await openApp('zh');
    await deleteCard('沙丘', '删除');
    const afterDelete = storedText();
    const refusal = refuseLibraryWrites();
    fireEvent.click(within(notice()!).getByRole('button', { name: '撤销' }));
    await waitFor(() =>
      expect(notice()?.querySelector('.undo-notice-problem')?.textContent).toBe(
        '撤销失败，未丢失任何数据：The storage quota has been exceeded.',
      ),
    );
    expect(storedText()).toBe(afterDelete);
    expect(names()).toEqual(['Walkman', 'Kindle']);
    refusal.mockRestore();
    fireEvent.click(within(notice()!).getByRole('button', { name: '撤销' }));
    await waitFor(() => expect(names()).toEqual(['Walkman', '沙丘', 'Kindle']));
  });

  it.each([
    ['zh' as const, '资料库已替换为备份中的内容，共 1 件物品', '撤销'],
    ['en' as const, 'The library was replaced by the backup. Items now: 1', 'Undo'],
  ])('in %s takes a restore back to the very same text', async (language, line, undo) => {
    await openApp(language);
    const before = storedText();
    await restoreBackup({ items: [{ _id: 7, name: 'From backup' }], tags: [] });
    await waitFor(() => expect(names()).toEqual(['From backup']));
    expect(notice()?.querySelector('.undo-notice-text')?.textContent).toBe(line);
    fireEvent.click(within(notice()!).getByRole('button', { name: undo }));
    await waitFor(() => expect(names()).toEqual(['Walkman', '沙丘', 'Kindle']));
    expect(storedText()).toBe(before);
    expect(notice()).toBeNull();
  });

  it('refuses to take a restore back once the library changed, and lasts 30 seconds', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'], shouldAdvanceTime: true });
    await openApp('en');
    await restoreBackup({ items: [], tags: [] });
    storeLibrary({ ...storedLibrary(), types: ['Changed'] });
    const changed = storedText();
    fireEvent.click(within(notice()!).getByRole('button', { name: 'Undo' }));
    await waitFor(() =>
      expect(notice()?.textContent).toContain(
        'Cannot undo: the library changed after the restore; nothing was overwritten',
      ),
    );
    expect(storedText()).toBe(changed);
    act(() => vi.advanceTimersByTime(29_000));
    expect(notice()).not.toBeNull();
    act(() => vi.advanceTimersByTime(1_100));
    expect(notice()).toBeNull();
  });
});
