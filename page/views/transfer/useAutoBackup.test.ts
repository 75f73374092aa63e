import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { exportBackup } from '../../io/backup';
import type { Language } from '../../shared/language';
import { isNativeShell } from '../../store/persistence';
import { autoBackupIntervalMs, autoBackupNoticeMs, useAutoBackup } from './useAutoBackup';

vi.mock('../../io/backup', () => ({ exportBackup: vi.fn() }));
vi.mock('../../store/persistence', () => ({ isNativeShell: vi.fn() }));

function renderAutoBackup(language: Language) {
  const setNotice = vi.fn();
  const view = renderHook(({ lang }) => useAutoBackup(lang, setNotice), {
    initialProps: { lang: language },
  });
  return { setNotice, view };
}

async function advance(ms: number) {
  await act(() => vi.advanceTimersByTimeAsync(ms));
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.mocked(exportBackup).mockReset().mockResolvedValue('curiotheque-backup-x.json');
  vi.mocked(isNativeShell).mockReturnValue(true);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('useAutoBackup', () => {
  it('never backs up on the desktop', async () => {
    vi.mocked(isNativeShell).mockReturnValue(false);
    const { setNotice } = renderAutoBackup('zh');
    await advance(autoBackupIntervalMs * 3);
    expect(exportBackup).not.toHaveBeenCalled();
    expect(setNotice).not.toHaveBeenCalled();
  });

  it('backs up every 300 seconds in a native shell and shows the notice for 5 seconds', async () => {
    const { setNotice } = renderAutoBackup('en');
    await advance(autoBackupIntervalMs - 1);
    expect(exportBackup).not.toHaveBeenCalled();
    await advance(1);
    expect(setNotice.mock.calls).toEqual([['Backup saved: curiotheque-backup-x.json']]);
    await advance(autoBackupNoticeMs);
    expect(setNotice).toHaveBeenLastCalledWith('');
    await advance(autoBackupIntervalMs);
    expect(exportBackup).toHaveBeenCalledTimes(2);
  });

  it('starts the timer afresh when the language changes and stops on unmount', async () => {
    const { setNotice, view } = renderAutoBackup('zh');
    await advance(200_000);
    view.rerender({ lang: 'en' });
    await advance(200_000);
    expect(exportBackup).not.toHaveBeenCalled();
    await advance(100_000);
    expect(setNotice).toHaveBeenCalledWith('Backup saved: curiotheque-backup-x.json');
    view.unmount();
    await advance(autoBackupIntervalMs * 2);
    expect(exportBackup).toHaveBeenCalledTimes(1);
  });

  it('only logs a failure and keeps the timer going', async () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    vi.mocked(exportBackup).mockRejectedValueOnce(new Error('No space'));
    const { setNotice } = renderAutoBackup('zh');
    await advance(autoBackupIntervalMs);
    expect(log).toHaveBeenCalledWith('Auto backup failed', new Error('No space'));
    expect(setNotice).not.toHaveBeenCalled();
    await advance(autoBackupIntervalMs);
    expect(setNotice).toHaveBeenCalledWith('备份已保存: curiotheque-backup-x.json');
  });
});
