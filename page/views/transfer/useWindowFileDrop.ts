import { useEffect } from 'react';
import { fileFromHost, hostFileEvent } from './hostFileDrop';
import { isSheetFileName } from './sheetFiles';

// A file input takes a file dropped on it as its choice, as it always did.
function handledHere(event: DragEvent): boolean {
  const onFileInput = event.target instanceof HTMLInputElement && event.target.type === 'file';
  return !onFileInput && (event.dataTransfer?.types.includes('Files') ?? false);
}

// Files dropped anywhere on the window: a spreadsheet goes to `onSheetFile`; any other file is
// taken too, so that the page stays where it is rather than opening the file in its place. In the
// desktop app no drop reaches the page: the host hands over a dropped spreadsheet instead.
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
    const fromHost = (event: Event) => {
      const file = fileFromHost(event);
      if (file !== null) onSheetFile(file);
    };
    window.addEventListener('dragover', over);
    window.addEventListener('drop', drop);
    window.addEventListener(hostFileEvent, fromHost);
    return () => {
      window.removeEventListener('dragover', over);
      window.removeEventListener('drop', drop);
      window.removeEventListener(hostFileEvent, fromHost);
    };
  }, [onSheetFile]);
}
