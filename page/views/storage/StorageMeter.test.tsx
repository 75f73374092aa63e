import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createItem } from '../../store/items';
import { StorageMeter } from './StorageMeter';

const limit = 5 * 1024 * 1024;

beforeEach(() => {
  localStorage.clear();
  window.dispatchEvent(new StorageEvent('storage', { key: null }));
});
afterEach(cleanup);

// Fills the storage (charged by UTF-16 unit in the test environment) to the given bytes.
function fillTo(bytes: number) {
  localStorage.clear();
  localStorage.setItem('f', 'x'.repeat(bytes - 1));
  window.dispatchEvent(new StorageEvent('storage', { key: 'f' }));
}

describe('StorageMeter', () => {
  it.each([
    ['zh', 1_258_291, '已用 1.20 MB / 5.00 MB', false],
    ['en', 1_258_291, '1.20 MB of 5.00 MB used', false],
    ['en', Math.floor(limit * 0.8) - 1, '4.00 MB of 5.00 MB used', false],
    ['zh', Math.ceil(limit * 0.8), '已用 4.00 MB / 5.00 MB', true],
    // The test environment's own storage holds less than the engines'.
    ['en', 4_900_000, '4.67 MB of 5.00 MB used', true],
  ] as const)('%s at %d bytes reads %j, warning %s', (language, bytes, text, warning) => {
    fillTo(bytes);
    render(<StorageMeter language={language} onOpen={() => undefined} />);
    const meter = screen.getByRole('meter');
    expect(meter).toHaveProperty(
      'className',
      warning ? 'storage-meter storage-meter-warning' : 'storage-meter',
    );
    expect(meter.getAttribute('aria-valuemin')).toBe('0');
    expect(meter.getAttribute('aria-valuemax')).toBe(String(limit));
    expect(meter.getAttribute('aria-valuenow')).toBe(String(bytes));
    expect(meter.getAttribute('aria-valuetext')).toBe(text);
    expect(meter.textContent).toBe(text);
    expect(meter.getAttribute('aria-label')).toBe(language === 'zh' ? '存储空间' : 'Storage');
  });

  it('follows a change made through the store and one made in another window', async () => {
    render(<StorageMeter language="en" onOpen={() => undefined} />);
    const now = () => Number(screen.getByRole('meter').getAttribute('aria-valuenow'));
    expect(now()).toBe(0);
    await act(() => createItem({ name: 'Lamp' }));
    const afterCreate = now();
    expect(afterCreate).toBe(
      Object.keys(localStorage).reduce(
        (sum, key) => sum + key.length + (localStorage.getItem(key) ?? '').length,
        0,
      ),
    );
    act(() => {
      localStorage.setItem('other', 'y'.repeat(2000));
      window.dispatchEvent(new StorageEvent('storage', { key: 'other' }));
    });
    expect(now()).toBe(afterCreate + 2005);
  });
});
