import { act, cleanup, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { compactCoverImage } from './compactCover';
import { compactPreferenceKey } from './compactPreference';
import { compressCoverImage } from './compressCover';
import { CoverPicker } from './CoverPicker';

vi.mock('./compressCover', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./compressCover')>()),
  compressCoverImage: vi.fn(),
}));
vi.mock('./compactCover', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./compactCover')>()),
  compactCoverImage: vi.fn(),
}));

const compress = vi.mocked(compressCoverImage);
const compact = vi.mocked(compactCoverImage);
const user = userEvent.setup({ applyAccept: false });
const limit = 5 * 1024 * 1024;
const fullCover = `data:image/jpeg;base64,${'F'.repeat(500_000)}`;
const smallCover = `data:image/jpeg;base64,${'c'.repeat(20_000)}`;

// The test environment charges a unit a character, as Chromium does.
function leaveFree(units: number) {
  localStorage.clear();
  localStorage.setItem('f', 'x'.repeat(limit - units - 1));
  window.dispatchEvent(new StorageEvent('storage', { key: null }));
}

beforeEach(() => {
  localStorage.clear();
  window.dispatchEvent(new StorageEvent('storage', { key: null }));
  compress.mockResolvedValue({ dataUrl: fullCover, size: 375_000 });
  compact.mockResolvedValue({ dataUrl: smallCover, size: 15_000, fits: true });
});

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
});

function Editor({ stored = '', language = 'en' as const }) {
  const [image, setImage] = useState(stored);
  return (
    <>
      <output>{image.slice(0, 30)}</output>
      <CoverPicker
        value={image}
        onImageSelected={setImage}
        itemName="x"
        itemType=""
        language={language}
      />
    </>
  );
}

function chooser(): HTMLInputElement {
  return document.querySelector('input[type=file]') as HTMLInputElement;
}

const picture = () => new File(['bytes'], 'photo.jpg', { type: 'image/jpeg' });
const line = (name: string) => document.querySelector(`.image-upload-${name}`);

describe('CoverPicker tells what a cover leaves', () => {
  it('tells what is left after saving, counting the cover it replaces, in both languages', async () => {
    leaveFree(2_000_000);
    const stored = `data:image/jpeg;base64,${'s'.repeat(100_000)}`;
    render(<Editor stored={stored} />);
    await user.upload(chooser(), picture());
    expect(line('info')?.textContent).toBe('Compressed size: 366.2 KB');
    const left = 2_000_000 - fullCover.length + stored.length;
    expect(line('room')?.textContent).toBe(
      `${(left / 1024 / 1024).toFixed(2)} MB of 5.00 MB left after saving`,
    );
    expect(line('compact-offer')).toBeNull();
    expect(compact).not.toHaveBeenCalled();
    cleanup();

    render(<Editor language={'zh' as 'en'} />);
    await user.upload(chooser(), picture());
    expect(line('room')?.textContent).toBe(
      `保存后剩余 ${((2_000_000 - fullCover.length) / 1024 / 1024).toFixed(2)} MB（共 5.00 MB）`,
    );
  });

  it.each([
    [
      'would not fit',
      300_000,
      'Not enough storage: this cover is 195.3 KB too large to save. Use a compact cover, or keep this one.',
    ],
    [
      'would leave under 5 %',
      520_000,
      'Only 19.5 KB would be left after saving, under 5 %. Use a compact cover, or keep this one.',
    ],
  ])('a cover that %s is kept, with the compact one a click away', async (_, free, warning) => {
    leaveFree(free);
    render(<Editor />);
    await user.upload(chooser(), picture());
    // The full cover is the one chosen until the user takes the compact one.
    expect(screen.getByRole('status', { hidden: true }).textContent).toBe(fullCover.slice(0, 30));
    const short = line('room-short');
    expect(short?.getAttribute('role')).toBe('alert');
    expect(short?.querySelector('p')?.textContent).toBe(warning);

    await user.click(screen.getByRole('button', { name: 'Use compact cover' }));
    expect(compact).toHaveBeenCalledWith(expect.any(File));
    expect(screen.getByRole('status', { hidden: true }).textContent).toBe(smallCover.slice(0, 30));
    expect(line('info')?.textContent).toBe('Compressed size: 14.6 KB');
    expect(line('room-short')).toBeNull();
    expect(line('room')?.textContent).toMatch(/ left after saving$/);
  });

  it('a compact cover that still leaves too little says so without offering itself', async () => {
    leaveFree(270_000);
    render(<Editor />);
    await user.upload(chooser(), picture());
    await user.click(screen.getByRole('button', { name: 'Use compact cover' }));
    expect(line('room-short')?.textContent).toBe(
      'Only 244.1 KB would be left after saving, under 5 %.',
    );
    expect(line('compact-offer')).toBeNull();
  });

  it('in Chinese says the cover does not fit and offers the compact one', async () => {
    leaveFree(300_000);
    render(<Editor language={'zh' as 'en'} />);
    await user.upload(chooser(), picture());
    expect(line('room-short')?.querySelector('p')?.textContent).toBe(
      '存储空间不足：此封面超出 195.3 KB，保存会失败。 可改用小封面，或保留原图。',
    );
    expect(screen.getByRole('button', { name: '改用小封面' })).toBeTruthy();
  });

  it('a removal or a generated cover clears what was told', async () => {
    leaveFree(300_000);
    render(<Editor />);
    await user.upload(chooser(), picture());
    await user.click(screen.getByRole('button', { name: 'Generate Cover' }));
    expect(line('room-short')).toBeNull();
    expect(line('room')).toBeNull();
  });
});

describe('the compact preference', () => {
  it('is off at first, remembered under its own key, and makes new pictures compact', async () => {
    render(<Editor />);
    const toggle = screen.getByLabelText('Save new pictures as compact covers') as HTMLInputElement;
    expect(toggle.checked).toBe(false);
    await user.click(toggle);
    expect(localStorage.getItem(compactPreferenceKey)).toBe('on');
    expect(toggle.checked).toBe(true);

    leaveFree(300_000 + 1_000);
    localStorage.setItem(compactPreferenceKey, 'on');
    await user.upload(chooser(), picture());
    expect(compress).not.toHaveBeenCalled();
    expect(compact).toHaveBeenCalledTimes(1);
    expect(line('info')?.textContent).toBe('Compressed size: 14.6 KB');
    expect(line('compact-offer')).toBeNull();

    await user.click(toggle);
    expect(localStorage.getItem(compactPreferenceKey)).toBeNull();
  });

  it('follows a change made in another window', () => {
    render(<Editor language={'zh' as 'en'} />);
    const toggle = screen.getByLabelText('新选的图片存为小封面') as HTMLInputElement;
    act(() => {
      localStorage.setItem(compactPreferenceKey, 'on');
      window.dispatchEvent(new StorageEvent('storage', { key: compactPreferenceKey }));
    });
    expect(toggle.checked).toBe(true);
  });

  it('says so when even the smallest compact attempt is over 16 KiB', async () => {
    localStorage.setItem(compactPreferenceKey, 'on');
    compact.mockResolvedValue({ dataUrl: smallCover, size: 19_000, fits: false });
    render(<Editor />);
    await user.upload(chooser(), picture());
    expect(line('compact-note')?.textContent).toBe(
      'The compact cover could not get under 16 KB; the smallest attempt is used.',
    );
  });
});
