import type { SheetReadError } from './sheetTable';

// Thrown wherever reading finds the file unusable; the reader turns it into the error it names.
export class SheetReadFailure extends Error {
  readonly error: SheetReadError;

  constructor(error: SheetReadError) {
    super(error);
    this.error = error;
  }
}
