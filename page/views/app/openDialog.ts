import { asText } from '../../shared/records';
import type { Item } from '../../store';

// The dialogs that open with no item of their own.
type PlainDialog = 'types' | 'storage' | 'shortcuts' | 'insights';

export type DialogName = 'none' | 'editor' | 'tracker' | 'sheets' | PlainDialog;

// The editor and the tracker stay mounted while closed: each keeps its target and counts its
// openings, which make its identity, so every opening starts a fresh instance.
interface DialogTarget {
  target: Item | null;
  instance: number;
}

// The spreadsheet dialog opens empty or with a file dropped on the window; each opening is a fresh
// instance, so a file dropped while it is open starts it over with that file.
interface SheetsOpening {
  file: File | null;
  instance: number;
}

export interface OpenDialog {
  open: DialogName;
  editor: DialogTarget;
  tracker: DialogTarget;
  sheets: SheetsOpening;
  /** How many dropped files were turned away because another dialog was open. */
  refusedDrops: number;
}

export type DialogAction =
  | { type: 'openEditor'; item: Item | null }
  | { type: 'openTracker'; item: Item }
  | { type: 'openSheets'; file: File | null }
  | { type: 'dropSheet'; file: File }
  | { type: 'open'; dialog: PlainDialog }
  | { type: 'close'; dialog: Exclude<DialogName, 'none'> }
  | { type: 'trackerItemUpdated'; item: Item };

export const noDialog: OpenDialog = {
  open: 'none',
  editor: { target: null, instance: 0 },
  tracker: { target: null, instance: 0 },
  sheets: { file: null, instance: 0 },
  refusedDrops: 0,
};

// A dialog that is left, closed or covered by another one's opening, lets go of its target.
function leave(state: OpenDialog): OpenDialog {
  const { open } = state;
  if (open === 'sheets') return { ...state, open: 'none', sheets: { ...state.sheets, file: null } };
  if (open !== 'editor' && open !== 'tracker') return { ...state, open: 'none' };
  return { ...state, open: 'none', [open]: { ...state[open], target: null } };
}

function openWith(state: OpenDialog, dialog: 'editor' | 'tracker', target: Item | null) {
  const left = leave(state);
  return { ...left, open: dialog, [dialog]: { target, instance: left[dialog].instance + 1 } };
}

function openSheets(state: OpenDialog, file: File | null): OpenDialog {
  const left = leave(state);
  return { ...left, open: 'sheets', sheets: { file, instance: left.sheets.instance + 1 } };
}

// One dialog is open at a time: opening one closes the one that was open.
export function openDialogReducer(state: OpenDialog, action: DialogAction): OpenDialog {
  switch (action.type) {
    case 'openEditor':
      return openWith(state, 'editor', action.item);
    case 'openTracker':
      return openWith(state, 'tracker', action.item);
    case 'openSheets':
      return openSheets(state, action.file);
    case 'dropSheet':
      // Nobody drops a file to throw away what they typed: while another dialog is open the drop
      // leaves it as it is, and is counted so that the page can say why the file was not taken.
      return state.open === 'none' || state.open === 'sheets'
        ? openSheets(state, action.file)
        : { ...state, refusedDrops: state.refusedDrops + 1 };
    case 'open':
      return { ...leave(state), open: action.dialog };
    case 'close':
      return state.open === action.dialog ? leave(state) : state;
    case 'trackerItemUpdated':
      // The open tracker stays the same instance and only receives the updated record.
      return { ...state, tracker: { ...state.tracker, target: action.item } };
  }
}

// The identities of the always-mounted dialogs. The tracker's also holds its target, so the record
// an update hands in keeps the instance while a closing, which lets go of the target, does not.
export function dialogKeys({ editor, tracker }: OpenDialog) {
  return {
    editor: String(editor.instance),
    tracker: `${asText(tracker.target?._id) || 'none'}-${tracker.instance}`,
  };
}
