import { afterEach, describe, expect, it } from 'vitest';
import { shortcutFor } from './keyboardShortcuts';

afterEach(() => {
  document.body.innerHTML = '';
});

// A page with a search field, a plain button and, when asked, the tracker open over it.
function page(withDialog: boolean) {
  document.body.innerHTML = `
    <div class="filters-panel"><input type="search"></div>
    <button id="card">Edit</button>
    ${
      withDialog
        ? `<div role="dialog" aria-modal="true"><div class="progress-input-row">
             <input type="range"><input type="number"></div><textarea></textarea></div>`
        : ''
    }`;
}

const targets: Record<string, string> = {
  body: 'body',
  button: '#card',
  search: 'input[type="search"]',
  number: 'input[type="number"]',
  note: 'textarea',
};

function press(target: string, init: KeyboardEventInit & { keyCode?: number }) {
  const event = new KeyboardEvent('keydown', { bubbles: true, ...init });
  if (init.keyCode !== undefined) Object.defineProperty(event, 'keyCode', { value: init.keyCode });
  Object.defineProperty(event, 'target', { value: document.querySelector(targets[target]) });
  return shortcutFor(event);
}

describe('shortcutFor', () => {
  it.each([
    [false, 'body', { key: '/' }, 'focusSearch'],
    [false, 'button', { key: 'f', ctrlKey: true }, 'focusSearch'],
    [false, 'body', { key: 'F', ctrlKey: true }, 'focusSearch'],
    [false, 'search', { key: '/' }, undefined],
    [false, 'search', { key: 'f', ctrlKey: true }, undefined],
    [false, 'body', { key: 'f' }, undefined],
    [false, 'body', { key: 'n', ctrlKey: true }, 'newItem'],
    [false, 'search', { key: 'n', ctrlKey: true }, 'newItem'],
    [false, 'body', { key: 'N', ctrlKey: true, shiftKey: true }, undefined],
    [false, 'body', { key: 'n', ctrlKey: true, altKey: true }, undefined],
    [false, 'body', { key: 'Escape' }, undefined],
    [true, 'note', { key: 'Escape' }, 'closeDialog'],
    [true, 'body', { key: 'Escape' }, 'closeDialog'],
    [true, 'number', { key: 'Enter' }, 'recordProgress'],
    [true, 'note', { key: 'Enter' }, undefined],
    [true, 'body', { key: '/' }, undefined],
    [true, 'body', { key: 'n', ctrlKey: true }, undefined],
    [true, 'number', { key: 'Enter', isComposing: true }, undefined],
    [true, 'note', { key: 'Escape', isComposing: true }, undefined],
    [false, 'body', { key: 'Process', keyCode: 229 }, undefined],
    [true, 'number', { key: 'Enter', keyCode: 229 }, undefined],
  ] as const)('dialog %s, on %s, %j gives %s', (withDialog, target, init, shortcut) => {
    page(withDialog);
    expect(press(target, init)).toBe(shortcut);
  });
});
