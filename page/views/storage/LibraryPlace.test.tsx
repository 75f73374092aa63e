import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeHost, type FakeHost } from '../../tests/support/fakeHost';
import { storeLibrary } from '../../tests/support/testStorage';

// The storage views as a new start of the page finds the host.
let host: FakeHost;

async function startViews(offer?: { files: boolean; location: 'web' | 'file' }) {
  vi.resetModules();
  if (offer) vi.stubGlobal('curiothequeHost', offer);
  const [{ LibraryPlace }, { StorageMeter }] = await Promise.all([
    import('./LibraryPlace'),
    import('./StorageMeter'),
  ]);
  return { LibraryPlace, StorageMeter };
}

beforeEach(() => {
  localStorage.clear();
  host = fakeHost();
  vi.stubGlobal('fetch', host.fetch);
  storeLibrary({ counters: { item: 0, tag: 0 }, items: [], tags: [], types: [], meta: {} });
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('the library place in the storage views', () => {
  it('shows nothing of files without a host', async () => {
    const { LibraryPlace } = await startViews();
    const { container } = render(<LibraryPlace language="en" />);
    expect(container.innerHTML).toBe('');
    expect(host.requests).toEqual([]);
  });

  it('offers the move with the file named, moves, then offers the way back', async () => {
    const { LibraryPlace } = await startViews({ files: true, location: 'web' });
    render(<LibraryPlace language="zh" />);
    expect(await screen.findByText(/\/data\/library\/curiotheque\.json/)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: '移到文件' }));
    expect(await screen.findByText('资料库已移到文件中。')).toBeTruthy();
    expect(host.location).toBe('file');
    expect(screen.getByRole('button', { name: '移回网页存储' }).className).toContain(
      'storage-move-to-web',
    );
  });

  it('says why the library cannot move back when it is too large', async () => {
    host.location = 'file';
    host.files.set('curiotheque.json', JSON.stringify({ items: [], note: 'x'.repeat(5_000_000) }));
    const { LibraryPlace } = await startViews({ files: true, location: 'file' });
    render(<LibraryPlace language="en" />);
    fireEvent.click(screen.getByRole('button', { name: 'Move back to web storage' }));
    expect((await screen.findByRole('alert')).textContent).toMatch(
      /^The library is too large: .* It needs 4\.77 MB, 4\.50 MB is available\.$/,
    );
    expect(host.location).toBe('file');
  });

  it.each([
    [5e9, 'Library file 1.0 KB, 4.7 GB free on disk', false],
    [5_000, 'Library file 1.0 KB, 4.9 KB free on disk', true],
  ])('meters the file against %d bytes free on its disk', async (free, text, warns) => {
    host.location = 'file';
    host.files.set('curiotheque.json', 'x'.repeat(1024));
    const answer = host.fetch;
    vi.stubGlobal('fetch', async (input: RequestInfo | URL, init?: RequestInit) => {
      if (String(input) !== '/.host/status') return answer(input, init);
      const status = await (await answer(input, init)).json();
      return Response.json({ ...status, freeBytes: free });
    });
    const { StorageMeter } = await startViews({ files: true, location: 'file' });
    render(<StorageMeter language="en" onOpen={() => undefined} />);
    const meter = await screen.findByRole('meter');
    expect(meter.getAttribute('aria-valuetext')).toBe(text);
    expect(meter.className.includes('storage-meter-warning')).toBe(warns);
    expect(screen.queryByText(/less than ten times/) !== null).toBe(warns);
  });
});
