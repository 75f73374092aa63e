import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { onPlainEnter } from './keyEvents';

afterEach(cleanup);

function press(init: KeyboardEventInit & { keyCode?: number }) {
  const action = vi.fn();
  render(<input type="number" onKeyDown={(event) => onPlainEnter(event, action)} />);
  const event = new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init });
  if (init.keyCode !== undefined) Object.defineProperty(event, 'keyCode', { value: init.keyCode });
  screen.getByRole('spinbutton').dispatchEvent(event);
  return { ran: action.mock.calls.length === 1, prevented: event.defaultPrevented };
}

describe('onPlainEnter', () => {
  it.each([
    [{ key: 'Enter' }, true],
    [{ key: 'Enter', shiftKey: true }, true],
    [{ key: 'Enter', ctrlKey: true }, false],
    [{ key: 'Enter', metaKey: true }, false],
    [{ key: 'Enter', isComposing: true }, false],
    [{ key: 'Enter', keyCode: 229 }, false],
    [{ key: 'Escape' }, false],
    [{ key: 'a' }, false],
  ] as const)('%j runs the action: %s', (init, runs) => {
    expect(press(init)).toEqual({ ran: runs, prevented: runs });
  });
});
