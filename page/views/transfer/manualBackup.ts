import { exportBackup } from '../../io/backup';
import { errorMessage } from '../../shared/errorMessage';

export interface ManualBackupPage {
  backupSavedText: string;
  setErrorText: (text: string) => void;
}

// The header's backup button: the result goes to a modal alert, a failure to the error card.
export async function runManualBackup({
  backupSavedText,
  setErrorText,
}: ManualBackupPage): Promise<void> {
  setErrorText('');
  try {
    const fileName = await exportBackup();
    window.alert(`${backupSavedText}: ${fileName}`);
  } catch (error) {
    setErrorText(errorMessage(error));
  }
}
