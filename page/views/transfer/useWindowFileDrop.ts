import { useEffect } from 'react';
import { isSheetFileName } from './sheetFiles';

// A file input takes a file dropped on it as its choice, as it always did.
function handledHere(event: DragEvent): boolean {
  const onFileInput = event.target instanceof HTMLInputElement && event.target.type === 'file';
  return !onFileInput && (event.dataTransfer?.types.includes('Files') ?? false);
}

// Files dropped anywhere on the window: a spreadsheet goes to `onSheetFile`; any other file is
// taken too, so that the page stays where it is rather than opening the file in its place.
export function useWindowFileDrop(onSheetFile: (file: File) => void): void {
  useEffect(() => {
    const over = (event: DragEvent) => {
      if (handledHere(event)) event.preventDefault();
    };
    const drop = (event: DragEvent) => {
      if (!handledHere(event)) return;
      event.preventDefault();
      const file = Array.from(event.dataTransfer?.files ?? []).find((dropped) =>
        isSheetFileName(dropped.name),
      );
      if (file !== undefined) onSheetFile(file);
    };
    window.addEventListener('dragover', over);
    window.addEventListener('drop', drop);
    return () => {
      window.removeEventListener('dragover', over);
      window.removeEventListener('drop', drop);
    };
  }, [onSheetFile]);
}
