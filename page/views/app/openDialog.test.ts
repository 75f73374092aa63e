import { describe, expect, it } from 'vitest';
import type { Item } from '../../store';
import { dialogKeys, noDialog, openDialogReducer, type DialogAction } from './openDialog';

const dune: Item = { _id: 1, name: 'Dune' };
const duneRead: Item = { _id: 1, name: 'Dune', progress: 40 };
const walkman: Item = { _id: 2, name: 'Walkman' };

const editor = (item: Item | null = null): DialogAction => ({ type: 'openEditor', item });
const tracker = (item: Item): DialogAction => ({ type: 'openTracker', item });
const open = (dialog: 'types' | 'storage' | 'shortcuts' | 'insights'): DialogAction => ({
  type: 'open',
  dialog,
});
const close = (dialog: 'editor' | 'tracker' | 'types' | 'storage'): DialogAction => ({
  type: 'close',
  dialog,
});
const updated = (item: Item): DialogAction => ({ type: 'trackerItemUpdated', item });

// After the actions: the open dialog, each target's name and the keys the dialogs mount under.
describe('openDialogReducer', () => {
  it.each([
    ['nothing', [], 'none', null, null, '0', 'none-0'],
    ['the add button', [editor()], 'editor', null, null, '1', 'none-0'],
    ['editing an item', [editor(dune)], 'editor', 'Dune', null, '1', 'none-0'],
    [
      'editing, closing, adding',
      [editor(dune), close('editor'), editor()],
      'editor',
      null,
      null,
      '2',
      'none-0',
    ],
    ['closing the editor', [editor(dune), close('editor')], 'none', null, null, '1', 'none-0'],
    ['tracking an item', [tracker(dune)], 'tracker', null, 'Dune', '0', '1-1'],
    ['closing the tracker', [tracker(dune), close('tracker')], 'none', null, null, '0', 'none-1'],
    [
      'tracking it again',
      [tracker(dune), close('tracker'), tracker(dune)],
      'tracker',
      null,
      'Dune',
      '0',
      '1-2',
    ],
    [
      'tracking another',
      [tracker(dune), close('tracker'), tracker(walkman)],
      'tracker',
      null,
      'Walkman',
      '0',
      '2-2',
    ],
    ['a progress update', [tracker(dune), updated(duneRead)], 'tracker', null, 'Dune', '0', '1-1'],
    [
      'an update after closing',
      [tracker(dune), close('tracker'), updated(duneRead)],
      'none',
      null,
      'Dune',
      '0',
      '1-1',
    ],
    ['the type manager', [open('types')], 'types', null, null, '0', 'none-0'],
    ['closing it', [open('types'), close('types')], 'none', null, null, '0', 'none-0'],
    ['the storage dialog', [open('storage')], 'storage', null, null, '0', 'none-0'],
    ['the shortcut list', [open('shortcuts')], 'shortcuts', null, null, '0', 'none-0'],
    [
      'editing from the storage dialog',
      [open('storage'), editor(walkman)],
      'editor',
      'Walkman',
      null,
      '1',
      'none-0',
    ],
    [
      'closing a dialog that is not open',
      [tracker(dune), close('editor'), close('storage')],
      'tracker',
      null,
      'Dune',
      '0',
      '1-1',
    ],
    ['the editor over the tracker', [tracker(dune), editor()], 'editor', null, null, '1', 'none-1'],
  ] as const)('%s', (_, actions, openName, editing, tracking, editorKey, trackerKey) => {
    const state = actions.reduce(openDialogReducer, noDialog);
    expect(state.open).toBe(openName);
    expect(state.editor.target?.name ?? null).toBe(editing);
    expect(state.tracker.target?.name ?? null).toBe(tracking);
    expect(dialogKeys(state)).toEqual({ editor: editorKey, tracker: trackerKey });
  });

  // A dropped file opens the dialog anew, also over itself; leaving it lets go of the file.
  it('opens the spreadsheet dialog with the dropped file, a fresh instance each time', () => {
    const list = new File(['name'], 'list.csv');
    const other = new File(['name'], 'other.csv');
    const sheets = (file: File | null): DialogAction => ({ type: 'openSheets', file });
    const steps = [
      sheets(null),
      sheets(list),
      sheets(other),
      { type: 'close', dialog: 'sheets' },
      editor(),
    ] satisfies DialogAction[];
    const states = steps.map((_, index) =>
      steps.slice(0, index + 1).reduce(openDialogReducer, noDialog),
    );
    expect(
      states.map(({ open, sheets: { file, instance } }) => [open, file?.name, instance]),
    ).toEqual([
      ['sheets', undefined, 1],
      ['sheets', 'list.csv', 2],
      ['sheets', 'other.csv', 3],
      ['none', undefined, 3],
      ['editor', undefined, 3],
    ]);
  });

  // A drop never closes a dialog other than the spreadsheet dialog: that one, with what it holds,
  // stays exactly as it was, and each refusal is counted.
  it.each([
    ['no dialog', [], 'sheets', false],
    ['the spreadsheet dialog', [{ type: 'openSheets', file: null }], 'sheets', false],
    ['the editor', [editor(dune)], 'editor', true],
    ['the tracker', [tracker(dune), updated(duneRead)], 'tracker', true],
    ['the type manager', [open('types')], 'types', true],
    ['the storage dialog', [open('storage')], 'storage', true],
    ['the shortcut list', [open('shortcuts')], 'shortcuts', true],
    ['the insights', [open('insights')], 'insights', true],
  ] as const satisfies readonly (readonly [string, readonly DialogAction[], string, boolean])[])(
    'a spreadsheet dropped twice over %s',
    (_, actions, openAfter, refused) => {
      const before = actions.reduce(openDialogReducer, noDialog);
      const file = new File(['name'], 'list.csv');
      const drop: DialogAction = { type: 'dropSheet', file };
      const after = [drop, drop].reduce(openDialogReducer, before);
      expect(after.open).toBe(openAfter);
      if (refused) {
        expect(after).toEqual({ ...before, refusedDrops: 2 });
      } else {
        expect(after).toMatchObject({
          refusedDrops: 0,
          sheets: { file, instance: before.sheets.instance + 2 },
        });
      }
    },
  );

  it('hands the tracker the updated record itself', () => {
    const state = [tracker(dune), updated(duneRead)].reduce(openDialogReducer, noDialog);
    expect(state.tracker.target).toBe(duneRead);
  });
});
