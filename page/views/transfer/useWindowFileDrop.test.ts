import { renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { hostFileEvent } from './hostFileDrop';
import { useWindowFileDrop } from './useWindowFileDrop';

// jsdom has no drag events: a plain event carries the few members the handler reads.
function dropEvent(type: 'dragover' | 'drop', names: string[], types = ['Files']) {
  const event = new Event(type, { bubbles: true, cancelable: true });
  const files = names.map((name) => new File(['x'], name));
  Object.defineProperty(event, 'dataTransfer', { value: { types, files } });
  return event;
}

describe('useWindowFileDrop', () => {
  afterEach(() => document.body.replaceChildren());

  it.each([
    [['list.csv'], 'list.csv'],
    [['LIST.TSV'], 'LIST.TSV'],
    [['notes.txt'], 'notes.txt'],
    [['books.xlsx'], 'books.xlsx'],
    [['backup.json', 'shelf.csv'], 'shelf.csv'],
    [['backup.json'], undefined],
    [['old.xls'], undefined],
    [['csv'], undefined],
  ])('dropping %j opens %s, and the page stays where it is', (names, opened) => {
    const onSheetFile = vi.fn();
    renderHook(() => useWindowFileDrop(onSheetFile));
    const event = dropEvent('drop', names);
    document.body.dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(onSheetFile.mock.calls.map(([file]) => (file as File).name)).toEqual(
      opened === undefined ? [] : [opened],
    );
  });

  it('lets a file go to the file input it is dropped on, and text to where it falls', () => {
    const onSheetFile = vi.fn();
    renderHook(() => useWindowFileDrop(onSheetFile));
    const input = document.body.appendChild(document.createElement('input'));
    input.type = 'file';
    const onInput = dropEvent('drop', ['list.csv']);
    input.dispatchEvent(onInput);
    const text = dropEvent('drop', [], ['text/plain']);
    document.body.dispatchEvent(text);
    expect([onInput.defaultPrevented, text.defaultPrevented]).toEqual([false, false]);
    expect(onSheetFile).not.toHaveBeenCalled();
  });

  it('accepts files dragged over the window, so that their drop arrives', () => {
    renderHook(() => useWindowFileDrop(vi.fn()));
    const over = dropEvent('dragover', []);
    document.body.dispatchEvent(over);
    expect(over.defaultPrevented).toBe(true);
  });

  it('opens a file the host hands over, and stops listening once unmounted', () => {
    const onSheetFile = vi.fn();
    const { unmount } = renderHook(() => useWindowFileDrop(onSheetFile));
    const handOver = () =>
      window.dispatchEvent(
        new CustomEvent(hostFileEvent, { detail: { name: 'list.csv', size: 1, data: 'eA==' } }),
      );
    handOver();
    unmount();
    handOver();
    expect(onSheetFile.mock.calls.map(([file]) => (file as File).name)).toEqual(['list.csv']);
  });
});
