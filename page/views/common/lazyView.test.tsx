import { cleanup, render, screen } from '@testing-library/react';
import { Component, startTransition, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { lazyDialog, lazyView } from './lazyView';

class Boundary extends Component<{ children: ReactNode }, { failed: boolean }> {
  state = { failed: false };
  static getDerivedStateFromError() {
    return { failed: true };
  }
  render() {
    return this.state.failed ? <p>failed</p> : this.props.children;
  }
}

function Greeting({ name }: { name: string }) {
  return <p>hello {name}</p>;
}

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('lazy views', () => {
  it('loads the code once and draws it at once the next time', async () => {
    const load = vi.fn(() => Promise.resolve(Greeting));
    const View = lazyView(load);
    const first = render(<View name="a" />);
    expect(await screen.findByText('hello a')).toBeTruthy();
    first.unmount();
    render(<View name="b" />);
    expect(screen.getByText('hello b')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('shows a dialog opened while a transition is pending before the transition ends', async () => {
    let finishSlow: () => void = () => undefined;
    const slow = new Promise<void>((resolve) => (finishSlow = resolve));
    function Slow(): ReactNode {
      // Suspends the transition until the test lets it end, as a long list drawn in a second step.
      throw slow;
    }
    const Dialog = lazyDialog(() =>
      Promise.resolve(({ onClose }: { onClose: () => void }) => (
        <button onClick={onClose}>dialog</button>
      )),
    );
    const page = (extra: ReactNode) => (
      <>
        {extra}
        <Dialog onClose={() => undefined} />
      </>
    );
    const { rerender } = render(page(null));
    startTransition(() => rerender(page(<Slow />)));
    expect(await screen.findByText('dialog')).toBeTruthy();
    finishSlow();
  });

  it('hands a failed load to the error boundary and asks again at the next drawing', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const load = vi
      .fn<() => Promise<typeof Greeting>>()
      .mockRejectedValueOnce(new Error('chunk failed'))
      .mockResolvedValue(Greeting);
    const View = lazyView(load);
    const first = render(
      <Boundary>
        <View name="a" />
      </Boundary>,
    );
    expect(await screen.findByText('failed')).toBeTruthy();
    first.unmount();
    render(<View name="b" />);
    expect(await screen.findByText('hello b')).toBeTruthy();
    expect(load).toHaveBeenCalledTimes(2);
  });
});
