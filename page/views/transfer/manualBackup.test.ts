import { afterEach, describe, expect, it, vi } from 'vitest';
import { exportBackup } from '../../io/backup';
import { runManualBackup } from './manualBackup';

vi.mock('../../io/backup', () => ({ exportBackup: vi.fn() }));

afterEach(() => {
  vi.restoreAllMocks();
});

describe('runManualBackup', () => {
  it('clears the error, then alerts the saved text and the file name', async () => {
    vi.mocked(exportBackup).mockResolvedValue('curiotheque-backup-x.json');
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const setErrorText = vi.fn();
    await runManualBackup({ backupSavedText: 'Backup saved', setErrorText });
    expect(setErrorText.mock.calls).toEqual([['']]);
    expect(alert).toHaveBeenCalledWith('Backup saved: curiotheque-backup-x.json');
  });

  it('shows a failure in the error card without an alert', async () => {
    vi.mocked(exportBackup).mockRejectedValue(new Error('Storage broke'));
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => undefined);
    const setErrorText = vi.fn();
    await runManualBackup({ backupSavedText: '备份已保存', setErrorText });
    expect(setErrorText.mock.calls).toEqual([[''], ['Storage broke']]);
    expect(alert).not.toHaveBeenCalled();
  });
});
