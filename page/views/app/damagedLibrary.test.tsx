import { cleanup, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { libraryName } from '../../store/storageBackend';
import { damagedLibraries } from '../../tests/support/damagedLibraries';
import { AppErrorBoundary } from './AppErrorBoundary';
import { AppShell } from './AppShell';

const titles = () =>
  screen.queryAllByRole('article').map((card) => card.querySelector('h3')?.textContent);
const texts = (selector: string) =>
  [...document.querySelectorAll(selector)].map((element) => element.textContent);

afterEach(() => {
  cleanup();
  localStorage.clear();
  vi.restoreAllMocks();
});

describe.each(damagedLibraries)('a library with $case', (damaged) => {
  // Dozens of clicks: far more than the default allowance on a loaded machine.
  it('lists the records and opens every dialog on them, storing nothing', async () => {
    const stored = JSON.stringify(damaged.library);
    localStorage.setItem(libraryName, stored);
    const user = userEvent.setup();
    render(
      <AppErrorBoundary>
        <AppShell />
      </AppErrorBoundary>,
    );
    await waitFor(() => expect(titles()).toEqual(damaged.cards));
    expect(document.querySelector('.status-card')).toBeNull();

    for (const card of screen.getAllByRole('article')) {
      await user.click(within(card).getByRole('button', { name: '编辑' }));
      await screen.findByRole('dialog', { name: '编辑物品' });
      await user.click(screen.getByRole('button', { name: '取消' }));
      const track = within(card).queryByRole('button', { name: '跟踪进度' });
      if (track) {
        await user.click(track);
        await waitFor(() => expect(document.querySelector('.progress-panel')).not.toBeNull());
        await user.click(document.querySelector<HTMLElement>('.progress-header button')!);
      }
    }

    await user.click(
      within(screen.getAllByRole('article')[0]).getByRole('button', { name: '编辑' }),
    );
    await screen.findByDisplayValue('Good record');
    await user.click(screen.getByRole('button', { name: '选择标签' }));
    await waitFor(() => expect(document.querySelector('.tag-manager-status')).toBeNull());
    expect(texts('.tag-tree-line > span')).toEqual(damaged.tagTree);
    expect(texts('.tag-add-form option').slice(1)).toEqual(damaged.parents ?? damaged.tagTree);
    await user.click(screen.getByRole('button', { name: '关闭' }));
    await user.click(screen.getByRole('button', { name: '取消' }));

    const good = screen.getAllByRole('article')[0];
    await user.click(within(good).getByRole('button', { name: '跟踪进度' }));
    await waitFor(() => expect(texts('.progress-history-value')).toEqual(['40%', '20%']));
    await user.click(document.querySelector<HTMLElement>('.progress-header button')!);

    await user.click(screen.getByRole('button', { name: '类型管理' }));
    await screen.findByRole('dialog');
    expect(texts('.type-list li > span')).toEqual(damaged.types);
    expect(localStorage.getItem(libraryName)).toBe(stored);
  }, 30_000);
});
