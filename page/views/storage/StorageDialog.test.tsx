import { cleanup, render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Item } from '../../store/libraryDocument';
import { replaceCovers } from '../../store/covers';
import { storedText, storeLibrary } from '../../tests/support/testStorage';
import { StorageDialog, type StorageActions } from './StorageDialog';

// Covers are saved through the store over the test environment's storage; making one compact
// is a stand-in, since the test environment draws no pictures.
const compact = vi.fn<StorageActions['compactCover']>();
const user = userEvent.setup();
const big = (letter: string) => `data:image/jpeg;base64,${letter.repeat(200_000)}`;
const svg = 'data:image/svg+xml;charset=utf-8,%3Csvg%3E';
const smallJpeg = `data:image/jpeg;base64,${'s'.repeat(1_000)}`;

const items: Item[] = [
  { _id: 4, name: 'Lamp', image: big('A') },
  { _id: 3, name: '相机', image: big('B'), notes: 'n'.repeat(300_000) },
  { _id: 2, name: 'Drawn', image: svg },
  { _id: 1, name: 'Small', image: smallJpeg },
];

function renderDialog(
  language: 'zh' | 'en' = 'en',
  shown: Item[] = items,
  actions: StorageActions = { compactCover: compact, replaceCovers },
) {
  const props = {
    onClose: vi.fn(),
    onEditItem: vi.fn(),
    onBackup: vi.fn(),
    onCoversReplaced: vi.fn(),
  };
  render(<StorageDialog actions={actions} language={language} items={shown} {...props} />);
  return props;
}

beforeEach(() => {
  localStorage.clear();
  storeLibrary({
    counters: { item: 4, tag: 0 },
    items,
    tags: [],
    types: [],
    meta: { defaultsSeeded: true },
  });
  window.dispatchEvent(new StorageEvent('storage', { key: null }));
  compact.mockImplementation(async () => ({
    dataUrl: `data:image/jpeg;base64,${'c'.repeat(100)}`,
    size: 75,
    fits: true,
  }));
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('StorageDialog', () => {
  it('splits the usage, lists the largest items and opens one in the editor', async () => {
    const props = renderDialog();
    const coversBytes = 2 * big('A').length + svg.length + smallJpeg.length;
    expect(document.querySelector('.storage-legend-covers')?.textContent).toBe(
      `Covers ${(coversBytes / 1024).toFixed(1)} KB`,
    );
    const names = [...document.querySelectorAll('.storage-largest-name')].map(
      (name) => name.textContent,
    );
    expect(names).toEqual(['相机', 'Lamp', 'Small', 'Drawn']);
    await user.click(screen.getAllByRole('button', { name: 'Edit' })[1]);
    expect(props.onEditItem).toHaveBeenCalledWith(items[0]);
    expect(screen.getByText(/^Covers that can be made compact: 2, freeing about /)).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Backup Data' }));
    expect(props.onBackup).toHaveBeenCalledTimes(1);
  });

  it('makes the large JPEG covers compact in one save and leaves SVG and small covers', async () => {
    const props = renderDialog('zh');
    await user.click(screen.getByRole('button', { name: '全部改为小封面' }));
    await waitFor(() => expect(document.querySelector('.storage-compact-done')).not.toBeNull());
    expect(compact).toHaveBeenCalledTimes(2);
    const stored = JSON.parse(storedText() ?? '{}').items as Item[];
    expect(stored.map((item) => item.image)).toEqual([
      `data:image/jpeg;base64,${'c'.repeat(100)}`,
      `data:image/jpeg;base64,${'c'.repeat(100)}`,
      svg,
      smallJpeg,
    ]);
    expect(document.querySelector('.storage-compact-done')?.textContent).toMatch(
      /^已改为小封面：2 个，释放 \d+\.\d+ KB。$/,
    );
    expect(props.onCoversReplaced).toHaveBeenCalledTimes(1);
  });

  it('a refused save leaves every cover as it was and shows the message', async () => {
    const before = storedText();
    const props = renderDialog('en', items, {
      compactCover: compact,
      replaceCovers: () =>
        Promise.reject(new DOMException('The quota has been exceeded.', 'QuotaExceededError')),
    });
    await user.click(screen.getByRole('button', { name: 'Make all covers compact' }));
    await waitFor(() => expect(screen.getByRole('alert')).toBeTruthy());
    expect(screen.getByRole('alert').textContent).toBe(
      'Could not save; every cover is as it was: The quota has been exceeded.',
    );
    expect(storedText()).toBe(before);
    expect(props.onCoversReplaced).not.toHaveBeenCalled();
  });

  it.each(['zh', 'en'] as const)(
    'an empty library has no largest items to list (%s)',
    (language) => {
      localStorage.clear();
      storeLibrary({
        counters: { item: 0, tag: 0 },
        items: [],
        tags: [],
        types: [],
        meta: { defaultsSeeded: true },
      });
      window.dispatchEvent(new StorageEvent('storage', { key: null }));
      renderDialog(language, []);
      expect(screen.getByRole('dialog')).toBeTruthy();
      expect(screen.queryByRole('heading', { level: 4 })).toBeNull();
      expect(document.querySelector('.storage-largest')).toBeNull();
      expect(document.querySelector('.storage-compact-all p')?.textContent).toBe(
        { zh: '没有可改为小封面的封面。', en: 'No cover can be made compact.' }[language],
      );
    },
  );
});
