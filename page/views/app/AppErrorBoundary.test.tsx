import { cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { exportBackup } from '../../io/backup';
import { replaceLibrary, type LibraryDocument } from '../../store';
import { AppErrorBoundary } from './AppErrorBoundary';
import { languageKey } from './useLanguage';

vi.mock('../../io/backup', () => ({ exportBackup: vi.fn() }));
vi.mock('../../store/restore', () => ({ replaceLibrary: vi.fn() }));

// Fails to draw while `failing` is set, as a view meeting a value it cannot read.
let failing = true;
function Page() {
  if (failing) throw new TypeError('Cannot convert object to primitive value');
  return <p>page drawn</p>;
}

const errorCard = () => document.querySelector('.app-main .status-card.status-error');

beforeEach(() => {
  failing = true;
  localStorage.clear();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('AppErrorBoundary', () => {
  it('shows the failure in the error card under a working header, and retry draws the page anew', async () => {
    render(
      <AppErrorBoundary>
        <Page />
      </AppErrorBoundary>,
    );
    expect(errorCard()?.textContent).toBe('错误: Cannot convert object to primitive value重试');
    expect(document.querySelector('.app-header h1')?.textContent).toBe('Curiotheque 珍藏录');
    expect(document.querySelector('.app-footer')).not.toBeNull();

    await userEvent.click(screen.getByRole('button', { name: '中文' }));
    expect(errorCard()?.textContent).toBe('Error: Cannot convert object to primitive valueRetry');
    expect(localStorage.getItem(languageKey)).toBe('en');

    failing = false;
    await userEvent.click(screen.getByRole('button', { name: 'Retry' }));
    expect(screen.getByText('page drawn')).toBeTruthy();
    expect(errorCard()).toBeNull();
  });

  it('backs up what is stored, and shows a failed backup in the card', async () => {
    render(
      <AppErrorBoundary>
        <Page />
      </AppErrorBoundary>,
    );
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    vi.mocked(exportBackup).mockResolvedValueOnce('curiotheque-backup-x.json');
    await userEvent.click(screen.getByRole('button', { name: '备份数据' }));
    expect(alert).toHaveBeenCalledWith('备份已保存: curiotheque-backup-x.json');
    expect(errorCard()?.textContent).toContain('Cannot convert object to primitive value');

    vi.mocked(exportBackup).mockRejectedValueOnce(new Error('Storage broke'));
    await userEvent.click(screen.getByRole('button', { name: '备份数据' }));
    expect(errorCard()?.textContent).toBe('错误: Storage broke重试');
  });

  it('restores a backup through the import control and draws the page anew', async () => {
    render(
      <AppErrorBoundary>
        <Page />
      </AppErrorBoundary>,
    );
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const backup = { items: [{ _id: 1, name: 'Dune' }], tags: [], types: [], counters: {} };
    vi.mocked(replaceLibrary).mockImplementation(async () => {
      failing = false;
      return backup as unknown as LibraryDocument;
    });
    const input = document.querySelector<HTMLInputElement>('.import-btn input[type=file]')!;
    await userEvent.upload(input, new File([JSON.stringify(backup)], 'backup.json'));
    expect(await screen.findByText('page drawn')).toBeTruthy();
    expect(replaceLibrary).toHaveBeenCalledWith(backup);
    expect(alert).toHaveBeenCalledWith('导入完成\n导入 1 条，失败 0 条。');
  });
});
