import { useCallback, useEffect, useRef, useState } from 'react';
import { guessMapping } from '../../io/sheet/guessMapping';
import { readSheetFile } from '../../io/sheet/readSheetFile';
import type { SheetMapping } from '../../io/sheet/sheetMapping';
import type { SheetReadChoice, SheetReadError, SheetSource } from '../../io/sheet/sheetTable';

export interface SheetReading {
  file: File | null;
  busy: boolean;
  // The file's last good read and the mapping offered for it. While another encoding or sheet is
  // being read, and after such a read failed, they stay, so the choices stay where they were.
  read: { source: SheetSource; mapping: SheetMapping } | null;
  error: SheetReadError | null;
}

const nothingChosen: SheetReading = { file: null, busy: false, read: null, error: null };

// The chosen file as read, the mapping its table is offered, and the user's changes to it. Another
// encoding or sheet reads the file again and guesses anew for the table it then gives; a read
// that a newer one overtook is dropped.
export function useSheetImport(initialFile: File | null) {
  const [reading, setReading] = useState<SheetReading>(
    initialFile === null ? nothingChosen : { ...nothingChosen, file: initialFile, busy: true },
  );
  const latest = useRef(0);

  // Reads the file and shows the outcome, unless a newer read began meanwhile.
  const settle = useCallback((file: File, choice?: SheetReadChoice) => {
    const attempt = ++latest.current;
    return readSheetFile(file, choice).then((result) => {
      if (attempt !== latest.current) return;
      if (result.ok) {
        const read = { source: result.source, mapping: guessMapping(result.source) };
        setReading({ file, busy: false, read, error: null });
      } else {
        setReading((current) => ({ ...current, file, busy: false, error: result.error }));
      }
    });
  }, []);

  const readFile = useCallback(
    (file: File, choice?: SheetReadChoice) => {
      setReading((current) => ({
        file,
        busy: true,
        read: current.file === file ? current.read : null,
        error: null,
      }));
      return settle(file, choice);
    },
    [settle],
  );

  // A file the dialog opened with is read at once.
  useEffect(() => {
    if (initialFile !== null) void settle(initialFile);
  }, [initialFile, settle]);

  // The user's changes to the mapping offered, each made on the mapping as it is by then; they are
  // remembered only once an import with them is stored.
  const changeMapping = useCallback((change: (mapping: SheetMapping) => SheetMapping) => {
    setReading((current) =>
      current.read === null
        ? current
        : { ...current, read: { ...current.read, mapping: change(current.read.mapping) } },
    );
  }, []);

  return { reading, readFile, changeMapping };
}
